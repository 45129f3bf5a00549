/*
 * Keeps a ring of three health samples and turns it to and from JSON. AddHealth overwrites the
 * slot at count, GetAvg reads the mean once the ring has been filled, and ToJson and FromJson
 * carry the record through text. FromJson refuses a count outside 0 to 2, which AddHealth relies
 * on when it indexes with it.
 */
#include "campaign/BulletDamage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/app/BoundedJson.h"

namespace {
// A float in its shortest round-trip form, always with a decimal point ("0.0", "57.5").
std::string FloatText(float value) {
    char buffer[32];
    auto [end, code] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, code == std::errc() ? end : buffer);
    // A whole number prints bare, so 60 becomes "60.0"; 57.5 and exponent forms stay as they are.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}
}  // namespace

void BulletDamage::AddHealth(float val) {
    hps[static_cast<std::size_t>(count)] = std::clamp(val, 0.0f, 100.0f);
    count += 1;
    // After the third sample count goes from 3 back to 0, so the fourth overwrites the first;
    // isActive stays true from then on.
    if (count > 2) {
        isActive = true;
        count = 0;
    }
}

float BulletDamage::GetAvg() const {
    if (!isActive) return 1.0f;
    // Samples of 100, 50 and 30 give 60.
    return std::clamp((hps[0] + hps[1] + hps[2]) / 3.0f, 0.0f, 100.0f);
}

std::string BulletDamage::ToJson() const {
    return std::string("{\"isActive\":") + (isActive ? "true" : "false") +
           ",\"isFailed\":" + (isFailed ? "true" : "false") + ",\"count\":" + std::to_string(count) +
           ",\"hps\":[" + FloatText(hps[0]) + "," + FloatText(hps[1]) + "," + FloatText(hps[2]) + "]}";
}

bool BulletDamage::FromJson(std::string_view text, BulletDamage& out, std::string& problem) {
    const nlohmann::json document = BoundedJson::Parse(text, problem, 3);
    if (!problem.empty()) return false;
    auto fail = [&](const char* why) {
        problem = why;
        return false;
    };
    if (!document.is_object()) return fail("not an object");
    // The document is const, where operator[] on a missing key is undefined, so contains has to
    // come first.
    auto boolean = [&](const char* key) { return document.contains(key) && document[key].is_boolean(); };
    if (!boolean("isActive") || !boolean("isFailed"))
        return fail("isActive and isFailed must be true or false");
    if (!document.contains("count") || !document["count"].is_number_integer())
        return fail("count must be a whole number");
    const auto count = document["count"].get<long long>();
    if (count < 0 || count > 2) return fail("count must be 0 to 2");
    const auto& hps = document.contains("hps") ? document["hps"] : nlohmann::json();
    if (!hps.is_array() || hps.size() != 3) return fail("hps must hold three numbers");
    // Filled aside, so a bad third sample leaves no half-read record in out.
    BulletDamage read;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!hps[i].is_number() || !std::isfinite(hps[i].get<double>()))
            return fail("hps must hold three numbers");
        read.hps[i] = static_cast<float>(hps[i].get<double>());
    }
    read.isActive = document["isActive"].get<bool>();
    read.isFailed = document["isFailed"].get<bool>();
    read.count = static_cast<int>(count);
    out = read;
    return true;
}
