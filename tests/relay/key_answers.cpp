#include "key_answers.h"

#include <algorithm>
#include <string>

namespace relay {

namespace {

constexpr pc::Nanos kPatience = 20 * pc::kSecond;

// Types `key` and waits until `answer` is on the reader's screen.
double answerTime(Relay& r, const std::string& key, const std::string& answer) {
    const pc::Nanos typed = now();
    r.type(key);
    if (!r.runUntil([&] { return r.screen().shows(answer); }, kPatience)) return -1;
    return double(now() - typed) / double(pc::kMilli);
}

}  // namespace

double logoAnswer(const Link& link, const std::function<void()>& child, pc::Nanos shown) {
    Relay r(link, child);
    if (!r.runUntil([&] { return r.screen().shows("Tesavorlin"); }, kPatience)) return -1;
    r.runFor(shown);
    return answerTime(r, "\r", "UVADI");
}

Answers levelAnswers(const Link& link, const std::function<void()>& child, int keys) {
    Relay r(link, child);
    Answers out;
    const bool there = r.runUntil([&] { return r.screen().shows("Tesavorlin"); }, kPatience) &&
                       answerTime(r, "\r", "UVADI") >= 0 &&
                       answerTime(r, "\r", "pouze ENTER") >= 0 &&
                       answerTime(r, "kolotoc\r", "spadlo") >= 0 &&
                       answerTime(r, "\r", "Nachazis se na nadvori") >= 0;
    if (!there) return Answers(static_cast<std::size_t>(keys), -1);
    for (int i = 0; i < keys; ++i)
        out.push_back(i % 2 == 0 ? answerTime(r, "q", "OPUSTENI HRY")
                                 : answerTime(r, "n", "Nachazis se na nadvori"));
    return out;
}

double median(Answers a) {
    if (a.empty()) return -1;
    std::sort(a.begin(), a.end());
    return a[a.size() / 2];
}

double maximum(const Answers& a) {
    if (a.empty() || std::find(a.begin(), a.end(), -1.0) != a.end()) return -1;
    return *std::max_element(a.begin(), a.end());
}

}  // namespace relay
