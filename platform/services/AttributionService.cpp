/*
 * Turns a mediation network value into its fixed name; a value that matches no case falls through
 * to "Custom", the record's default.
 */
#include "platform/services/AttributionService.h"

const char* AttributionMediationNetworkName(AttributionMediationNetwork network) {
    switch (network) {
        case AttributionMediationNetwork::Custom:
            return "Custom";
        case AttributionMediationNetwork::AdKit:
            return "AdKit";
        case AttributionMediationNetwork::DirectMonetization:
            return "DirectMonetization";
    }
    return "Custom";
}
