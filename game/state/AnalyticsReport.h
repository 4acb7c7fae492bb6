#pragma once
// What one analytics report carries, in the order the endpoint reads it.
#include <string>

#include "engine/core/Math.h"

struct AnalyticsReport {
    std::string endpoint;  // the report address, without the query
    std::string deviceModel;
    std::string deviceName;
    std::string deviceType;
    std::string os;
    float timeTotal = 0;
    float timeLevel = 0;
    int levelNum = 0;
    std::string levelName;
    int dif = 0;
    float avgFPS = 0;
    std::string event;
    int deathTotal = 0;
    int resetTotal = 0;
    int gems = 0;
    int treasure = 0;
    std::string killedBy;
    eng::Vector3 ballPos;
    std::string versionNum;
    std::string hash;
};
