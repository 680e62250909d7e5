#include "core/data/records/StoryObjective.h"

#include <cctype>
#include <cstdio>

namespace gf {

std::string StoryObjective::TaskValue() const {
    if (objective != Task::Time) return std::to_string(qtd);
    // Minutes and seconds of the span, as a clock shows them: the hours drop out.
    int seconds = qtd < 0 ? 0 : qtd;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}

std::string StoryObjective::TaskTag() const {
    int i = int(objective);
    const auto& names = EnumNames<Task>::names;
    std::string tag = i >= 0 && i < int(std::size(names)) ? names[i] : "None";
    for (auto& c : tag) c = char(std::tolower((unsigned char)c));
    return tag;
}

} // namespace gf
