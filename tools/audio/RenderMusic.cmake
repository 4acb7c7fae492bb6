# Renders one part of a music track (an ABC file) to OGG Vorbis.
#   cmake -DPART=Loop|Intro -DABC=... -DOUT=<.ogg> -DWORK=<dir> -DNAME=<track>
#         -DABC2MIDI=... -DFLUIDSYNTH=... -DOGGENC=... -DSOUNDFONT=... -DTOOL=... -DRMS=<dB>
#         [-DLOOP_WAV=... -DGAIN=...]   (an intro: the loop it runs into, and the loop's gain)
#         -P RenderMusic.cmake
#
# A loop is cut to its exact musical length and whatever rings past its end (release, reverb)
# is added back over its start, as it sounds when the loop comes round again. Its loudness is
# set to the common level and the gain kept, so the intro gets the same one and the two match.
# An intro is cut to its length and its last 20 ms blend into the loop's last 20 ms, which run
# on into the loop's start by construction: the join is seamless both ways.
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY "${WORK}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ABC}: ${err}${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

set(base "${WORK}/${NAME}-${PART}")
# abc2midi takes the first tune of the file; it writes there and says so on stdout.
run(${ABC2MIDI} "${ABC}" -o "${base}.mid")
if(NOT EXISTS "${base}.mid")
  message(FATAL_ERROR "${ABC}: abc2midi wrote no MIDI file: ${run_output}")
endif()
run(${TOOL} midi-frames "${base}.mid" 44100)
string(STRIP "${run_output}" frames)
run(${FLUIDSYNTH} -ni -q -F "${base}.raw.wav" -r 44100 -O float "${SOUNDFONT}" "${base}.mid")

if(PART STREQUAL "Loop")
  run(${TOOL} music-loop "${base}.raw.wav" ${frames} ${RMS} "${base}.wav" "${WORK}/${NAME}.gain")
else()
  if(NOT LOOP_WAV)
    set(LOOP_WAV -)
    set(GAIN -)
  endif()
  run(${TOOL} music-intro "${base}.raw.wav" ${frames} "${LOOP_WAV}" "${GAIN}" ${RMS} "${base}.wav")
endif()
run(${OGGENC} -Q -q 6 -o "${OUT}.tmp" "${base}.wav")
file(RENAME "${OUT}.tmp" "${OUT}")
