#include "platform/controls/list_view_text_fit.h"

#include "platform/base/utf8.h"
#include "platform/gdi/font.h"

#include <vector>

namespace platform {
namespace {

constexpr std::string_view kEllipsis = "...";

}  // namespace

std::string FitTextWithEllipsis(HFONT font, std::string_view text, int width)
{
    if (text.empty() || MeasureText(font, text).cx <= width) {
        return std::string(text);
    }
    // Where each character ends; a prefix of k characters is text[0, ends[k - 1]).
    std::vector<std::size_t> ends;
    for (std::size_t index = 1; index <= text.size(); ++index) {
        if (index == text.size() || !IsContinuationByte(text[index])) {
            ends.push_back(index);
        }
    }
    if (ends.size() == 1) {
        return std::string(text);
    }
    auto candidate = [&](std::size_t characters) {
        std::string shortened(text.substr(0, ends[characters - 1]));
        shortened += kEllipsis;
        return shortened;
    };
    // Wider prefixes are never narrower, so the longest fitting one is found by bisection.
    std::size_t fitting = 1;
    std::size_t low = 1;
    std::size_t high = ends.size() - 1;
    while (low <= high) {
        const std::size_t middle = low + (high - low) / 2;
        if (MeasureText(font, candidate(middle)).cx <= width) {
            fitting = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return candidate(fitting);
}

}  // namespace platform
