#pragma once

/// Where a vendor service wrapper's start-up stands; one static status per wrapper.
enum class InitilizeStatus { None = 0, Initilizing = 1, Initilized = 2, Failed = 3 };

/// The status's name ("None", "Initilizing", ...), for log lines.
inline const char* InitilizeStatusName(InitilizeStatus status) {
    switch (status) {
        case InitilizeStatus::None:
            return "None";
        case InitilizeStatus::Initilizing:
            return "Initilizing";
        case InitilizeStatus::Initilized:
            return "Initilized";
        case InitilizeStatus::Failed:
            return "Failed";
    }
    return "None";
}
