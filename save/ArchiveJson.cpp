#include "save/ArchiveJson.h"

namespace {

using Json = nlohmann::ordered_json;

Json optional(const std::optional<std::string>& s) { return s ? Json(*s) : Json(); }

Json engine(const std::shared_ptr<EngineInfo>& e) {
    if (!e) return nullptr;
    return {{"id", e->id}, {"earnLv", e->earnLv}, {"productivityLv", e->productivityLv}, {"beltLv", e->beltLv},
        {"state", e->state}, {"unlockAdsNum", e->unlockAdsNum}, {"resetCount", e->resetCount},
        {"isUnlockBoosterButton", e->isUnlockBoosterButton}};
}

Json buff(const std::shared_ptr<EventBuffInfo>& b) {
    if (!b) return nullptr;
    return {{"type", int(b->type)}, {"times", b->times}, {"totalTime", b->totalTime}};
}

} // namespace

nlohmann::ordered_json ArchiveJson::toJson(const Archive& a) {
    Json dic;
    if (a.engineDic) {
        dic = Json::object();
        for (const auto& [key, info] : *a.engineDic) dic[std::to_string(key)] = engine(info);
    }
    Json lst;
    if (a.buffLst) {
        lst = Json::array();
        for (const auto& b : *a.buffLst) lst.push_back(buff(b));
    }
    return {{"level", a.level}, {"gold", a.gold}, {"needExp", a.needExp}, {"loginNum", a.loginNum},
        {"lastOffLineTime", a.lastOffLineTime}, {"useBuffNum", a.useBuffNum}, {"engineDic", dic},
        {"buffLst", lst}, {"guideIndex", a.guideIndex}, {"secretAgree", a.secretAgree},
        {"virusAccelerateNum", a.virusAccelerateNum}, {"productivityAccelerateNum", a.productivityAccelerateNum},
        {"mysteriousGiftNum", a.mysteriousGiftNum}, {"superAccelerateNum", a.superAccelerateNum},
        {"mysteriousStatueNum", a.mysteriousStatueNum}, {"isEvaluate", a.isEvaluate},
        {"rejectEvaluateNum", a.rejectEvaluateNum}, {"birthDay", optional(a.birthDay)},
        {"preLoginDay", optional(a.preLoginDay)}, {"loginDay", a.loginDay},
        {"preAutoOpenEvaluateTime", optional(a.preAutoOpenEvaluateTime)}, {"totalResetCount", a.totalResetCount},
        {"isNewPlayer", a.isNewPlayer}};
}
