/*
 * Runs web requests as frame-loop routines and uses them to fetch a server's clock. baseRequset
 * reports the start, checks reachability and starts the WebRequset routine, which waits for the
 * transfer and then calls the finish or the error callback. GetGMTUniversalTime builds on this:
 * its completion takes the date header from the response held in _webRequest, parses it strictly,
 * stores it in dt and passes on the formatted text. The parsing helpers each cut what they
 * recognise off the front of a shared string_view.
 */
#include "platform/WebRequestMonitor.h"

#include <array>
#include <charconv>

#include "engine/Runtime.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"

using engine::Log;
using namespace std::chrono;

namespace {

// The order is part of the logic: an index here is compared with weekday::c_encoding(), where
// Sunday is 0, and a month's index plus one is its number.
constexpr std::array<std::string_view, 7> kDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads `count` digits (or 1 to `count` when `exact` is false) from the front of `s`.
std::optional<int> takeNumber(std::string_view& s, std::size_t count, bool exact = true) {
    std::size_t n = 0;
    while (n < s.size() && n < count && s[n] >= '0' && s[n] <= '9') ++n;
    // Nothing is removed from s on failure. With count 2, "6 Nov" yields 6 when exact is false and
    // nothing when it is true.
    if (n == 0 || (exact && n != count)) return std::nullopt;
    int v = 0;
    std::from_chars(s.data(), s.data() + n, v);
    s.remove_prefix(n);
    return v;
}

bool take(std::string_view& s, std::string_view literal) {
    if (!s.starts_with(literal)) return false;
    s.remove_prefix(literal.size());
    return true;
}

template <std::size_t N>
std::optional<unsigned> takeName(std::string_view& s, const std::array<std::string_view, N>& names) {
    for (unsigned i = 0; i < N; ++i)
        if (take(s, names[i])) return i;
    return std::nullopt;
}

} // namespace

WebRequestMonitor::Request::Request(std::string url, milliseconds timeout, PinnedTls tls) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeout = timeout;
    request.tls = std::move(tls);
    transfer_ = HttpTransfer::start(std::move(request));
}

WebRequestMonitor::Request::~Request() { transfer_->cancel(); }

WebRequestMonitor::WebRequestMonitor(std::optional<AdControlSettings> settings)
    : settings_(settings ? std::move(*settings) : AdControlSettings::load()) {}

void WebRequestMonitor::baseRequset(const std::string& http, Callback startWebRequset, Callback finishWebRequset,
                                    Callback Error) {
    // The start callback runs before the reachability check, so without a network the caller sees
    // start followed directly by Error, and no routine is started.
    if (startWebRequset) startWebRequset();
    if (engine::Runtime::get().device().reachability() == engine::NetworkReachability::NotReachable) {
        if (Error) Error();
        Log::error("该设备无网络连接");
        return;
    }
    startRoutine("WebRequset", WebRequset(http, std::move(finishWebRequset), std::move(Error)));
}

// The text and callbacks are taken by value because the coroutine keeps its parameters in its own
// frame. A reference to the caller's string could dangle once the routine has suspended.
engine::Routine WebRequestMonitor::WebRequset(std::string http, Callback netCb, Callback netCbError) {
    auto request = std::make_shared<Request>(std::move(http), timeout_, PinnedTls{settings_.extraCaFile, {}});
    // The finish callback takes no arguments, so the completion in GetGMTUniversalTime reaches the
    // response through this member. It has to be set before that callback runs.
    _webRequest = request;
    // A plain pointer in a named awaiter: the local above keeps the request
    // alive, and no temporary with a destructor sits in the co_await.
    auto done = engine::waitUntil([r = request.get()] { return r->isDone(); });
    co_await done;
    // Done means that an answer arrived; the HTTP status is not looked at here, so a callback that
    // cares must read it from the response.
    switch (request->response().outcome) {
    case HttpResponse::Outcome::NetworkError:
        if (netCbError) netCbError();
        Log::error("----------- 请求出错网络超时 系统错误 ---------------");
        break;
    case HttpResponse::Outcome::Done:
        if (netCb) netCb();
        break;
    case HttpResponse::Outcome::Cancelled:
        if (netCbError) netCbError();
        Log::error("----------- Http 远程通信结束 系统错误 ---------------");
        break;
    }
}

void WebRequestMonitor::GetGMTUniversalTime(Callback startWebRequset,
                                            std::function<void(const std::string&)> finishWebRequset, Callback Error) {
    auto completion = [this, finish = std::move(finishWebRequset)] {
        // With no date header or an unreadable one, finish is not called and dt keeps its earlier
        // value. On success dt is set first, so finish can already read it.
        if (!finish || !_webRequest) return;
        const std::string date = _webRequest->response().header("date");
        if (date.empty()) return;
        const auto parsed = parseRfc1123(date);
        if (!parsed) {
            Log::warn("WebRequestMonitor: the date header " + Log::quote(date) + " is not an RFC 1123 date");
            return;
        }
        dt = *parsed;
        finish(formatUniversalTime(dt));
    };
    baseRequset(settings_.timeSource, std::move(startWebRequset), std::move(completion), std::move(Error));
}

std::optional<sys_seconds> WebRequestMonitor::parseRfc1123(std::string_view s) {
    // Each step consumes its part of s, so the order of the calls is the grammar. "Sun, 06 Nov
    // 1994 08:49:37 GMT" gives weekday 0, day 6, month index 10 (hence the + 1 below), year 1994,
    // and must leave s empty.
    const auto weekdayIndex = takeName(s, kDayNames);
    if (!weekdayIndex || !take(s, ", ")) return std::nullopt;
    const auto d = takeNumber(s, 2, false);
    if (!d || !take(s, " ")) return std::nullopt;
    const auto m = takeName(s, kMonthNames);
    if (!m || !take(s, " ")) return std::nullopt;
    const auto y = takeNumber(s, 4);
    if (!y || !take(s, " ")) return std::nullopt;
    const auto hh = takeNumber(s, 2);
    if (!hh || !take(s, ":")) return std::nullopt;
    const auto mm = takeNumber(s, 2);
    if (!mm || !take(s, ":")) return std::nullopt;
    const auto ss = takeNumber(s, 2);
    if (!ss || !take(s, " GMT") || !s.empty()) return std::nullopt;
    const year_month_day date{year(*y), month(*m + 1), day(static_cast<unsigned>(*d))};
    // date.ok() rejects days such as 31 Feb, and must come before the weekday is worked out from
    // the date. A leap second, written as 60, is refused too.
    if (!date.ok() || *hh > 23 || *mm > 59 || *ss > 59) return std::nullopt;
    // A day name that does not fit the date makes the text wrong, not the name.
    if (weekday(sys_days(date)).c_encoding() != *weekdayIndex) return std::nullopt;
    return sys_days(date) + hours(*hh) + minutes(*mm) + seconds(*ss);
}

std::string WebRequestMonitor::formatUniversalTime(sys_seconds t) {
    // floor rounds towards the past, so the time of day stays non-negative even for moments before
    // 1970.
    const auto dayStart = floor<days>(t);
    const year_month_day date{dayStart};
    const hh_mm_ss time{t - dayStart};
    // Hours 0 and 12 both become 12, and 15 becomes 3. So 08:49:37 on 6 November 1994 is written
    // "1994/11/6/8/49/37".
    const long hour12 = time.hours().count() % 12 == 0 ? 12 : time.hours().count() % 12;
    return std::to_string(static_cast<int>(date.year())) + "/" + std::to_string(static_cast<unsigned>(date.month())) +
           "/" + std::to_string(static_cast<unsigned>(date.day())) + "/" + std::to_string(hour12) + "/" +
           std::to_string(time.minutes().count()) + "/" + std::to_string(time.seconds().count());
}
