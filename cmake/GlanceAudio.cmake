# Sound effects and music rendered from their sources at build time.
#   assets/audio/sfx/<Name>.sox              -> <build>/audio/SFX/<Name>.wav
#   assets/audio/music/<Name>.abc            -> <build>/audio/Music/<Name>.ogg (intros and loops)
# Each output depends on its source only, so the build tree is the cache: an unchanged recipe
# or tune is not rendered again. The target glance_audio builds them all.

set(GLANCE_AUDIO_DIR "${CMAKE_BINARY_DIR}/audio")
set(GLANCE_AUDIO_WORK "${CMAKE_BINARY_DIR}/audio-work")
# The common loudness of every music track (RMS over the loop).
set(GLANCE_MUSIC_RMS_DB -20)

find_program(GLANCE_SOX sox)
find_program(GLANCE_ABC2MIDI abc2midi)
find_program(GLANCE_FLUIDSYNTH fluidsynth)
find_program(GLANCE_OGGENC oggenc)
find_file(GLANCE_SOUNDFONT NAMES FluidR3_GM.sf2 default-GM.sf2 FluidR3_GM.sf3
          PATHS /usr/share/sounds/sf2 /usr/share/soundfonts /usr/local/share/sounds/sf2 /usr/local/share/soundfonts
          NO_DEFAULT_PATH DOC "General MIDI soundfont for rendering the music")
set(missing "")
foreach(tool SOX ABC2MIDI FLUIDSYNTH OGGENC SOUNDFONT)
  if(NOT GLANCE_${tool} OR NOT EXISTS "${GLANCE_${tool}}")
    string(TOLOWER "${tool}" t)
    list(APPEND missing "${t}")
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR "Audio build tools missing (${missing}): run scripts/setup")
endif()

add_executable(glance_audiotool ${CMAKE_SOURCE_DIR}/tools/audio/audiotool.cpp)

set(GLANCE_AUDIO_OUTPUTS "")

# Every recipe in a folder into <out>/SFX.
function(glance_render_sfx recipes_dir out_dir)
  file(GLOB recipes CONFIGURE_DEPENDS "${recipes_dir}/*.sox")
  set(outputs "")
  foreach(recipe IN LISTS recipes)
    get_filename_component(name "${recipe}" NAME_WE)
    set(out "${out_dir}/SFX/${name}.wav")
    add_custom_command(
      OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}/SFX"
      COMMAND ${CMAKE_COMMAND} -DSOX=${GLANCE_SOX} -DTOOL=$<TARGET_FILE:glance_audiotool> -DRECIPE=${recipe}
              -DOUT=${out} -DWORK=${GLANCE_AUDIO_WORK}/sfx -P ${CMAKE_SOURCE_DIR}/tools/audio/RenderSfx.cmake
      DEPENDS "${recipe}" ${CMAKE_SOURCE_DIR}/tools/audio/RenderSfx.cmake glance_audiotool
      COMMENT "Rendering sound SFX/${name}"
      VERBATIM)
    list(APPEND outputs "${out}")
  endforeach()
  set(GLANCE_AUDIO_OUTPUTS ${GLANCE_AUDIO_OUTPUTS} ${outputs} PARENT_SCOPE)
endfunction()

# Every tune in a folder into <out>/Music; work holds the steps between. <Name>-Intro.abc is
# played once before <Name>-Loop.abc; any other file (<Name>-Loop.abc, or a loop with no intro
# such as Map-World1.abc) is a loop.
function(glance_render_music tunes_dir out_dir work)
  file(GLOB tunes CONFIGURE_DEPENDS "${tunes_dir}/*.abc")
  set(outputs "")
  set(common -DABC2MIDI=${GLANCE_ABC2MIDI} -DFLUIDSYNTH=${GLANCE_FLUIDSYNTH} -DOGGENC=${GLANCE_OGGENC}
             -DSOUNDFONT=${GLANCE_SOUNDFONT} -DTOOL=$<TARGET_FILE:glance_audiotool> -DRMS=${GLANCE_MUSIC_RMS_DB}
             -DWORK=${work})
  set(script ${CMAKE_SOURCE_DIR}/tools/audio/RenderMusic.cmake)
  foreach(tune IN LISTS tunes)
    get_filename_component(file "${tune}" NAME_WE)
    set(part Loop)
    if(file MATCHES "-Intro$")
      set(part Intro)
    endif()
    string(REGEX REPLACE "-(Intro|Loop)$" "" name "${file}")
    set(out "${out_dir}/Music/${file}.ogg")
    set(extra "")
    set(deps "")
    if(part STREQUAL "Loop")
      set(byproducts BYPRODUCTS "${work}/${name}-Loop.wav" "${work}/${name}.gain")
    else()
      set(byproducts "")
      # The intro runs into its loop: it takes the loop's gain and blends into the loop's end.
      if(EXISTS "${tunes_dir}/${name}-Loop.abc")
        set(extra -DLOOP_WAV=${work}/${name}-Loop.wav -DGAIN=${work}/${name}.gain)
        set(deps "${out_dir}/Music/${name}-Loop.ogg")
      endif()
    endif()
    add_custom_command(
      OUTPUT "${out}"
      ${byproducts}
      COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}/Music"
      COMMAND ${CMAKE_COMMAND} -DPART=${part} -DABC=${tune} -DOUT=${out} -DNAME=${name} ${common} ${extra}
              -P ${script}
      DEPENDS "${tune}" ${script} glance_audiotool ${deps}
      COMMENT "Rendering music Music/${file}"
      VERBATIM)
    list(APPEND outputs "${out}")
  endforeach()
  set(GLANCE_AUDIO_OUTPUTS ${GLANCE_AUDIO_OUTPUTS} ${outputs} PARENT_SCOPE)
endfunction()

glance_render_sfx(${CMAKE_SOURCE_DIR}/assets/audio/sfx ${GLANCE_AUDIO_DIR})
glance_render_music(${CMAKE_SOURCE_DIR}/assets/audio/music ${GLANCE_AUDIO_DIR} ${GLANCE_AUDIO_WORK}/music)
# A small tune of the tests' own, so the music path is exercised whatever the game ships.
glance_render_music(${CMAKE_SOURCE_DIR}/tests/data/audio/music ${CMAKE_BINARY_DIR}/tests/audio
                    ${GLANCE_AUDIO_WORK}/test-music)

add_custom_target(glance_audio ALL DEPENDS ${GLANCE_AUDIO_OUTPUTS})
