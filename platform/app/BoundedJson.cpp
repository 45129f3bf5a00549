#include "platform/app/BoundedJson.h"

nlohmann::json BoundedJson::Parse(std::string_view text, std::string& problem, int maxDepth) {
    using Event = nlohmann::json::parse_event_t;
    bool tooDeep = false;
    // The parser itself keeps its stack on the heap; refusing to keep a too-deep container stops the
    // tree from ever holding one.
    auto bound = [&](int depth, Event event, nlohmann::json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    nlohmann::json document = nlohmann::json::parse(text, bound, false);
    if (document.is_discarded()) {
        problem = "not valid JSON";
        return document;
    }
    if (tooDeep) {
        problem = "it nests deeper than " + std::to_string(maxDepth) + " levels";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return document;
}
