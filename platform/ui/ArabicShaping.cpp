/*
 * Decodes UTF-8 to code points, lets FriBidi work out direction levels and letter joining, swaps
 * letters for their presentation forms and encodes the result again. Both entry points share this
 * pipeline and differ only in whether brackets are mirrored and the line is reordered. Text that
 * cannot be decoded or resolved comes back as it was given.
 */
#include "platform/ui/ArabicShaping.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

namespace {

std::string Run(std::string_view utf8, bool visualOrder) {
    if (utf8.empty()) return {};
    const auto inLength = static_cast<FriBidiStrIndex>(utf8.size());
    // UTF-8 never decodes to more code points than it has bytes, so the byte count bounds the
    // buffer.
    std::vector<FriBidiChar> text(utf8.size() + 1);
    const FriBidiStrIndex length =
        fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(), inLength, text.data());
    if (length <= 0) return std::string(utf8);
    const auto count = static_cast<std::size_t>(length);

    std::vector<FriBidiCharType> types(count);
    std::vector<FriBidiBracketType> brackets(count);
    std::vector<FriBidiLevel> levels(count);
    std::vector<FriBidiArabicProp> joining(count);
    fribidi_get_bidi_types(text.data(), length, types.data());
    fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
    // ON takes the direction from the first strong character; the call below writes the resolved
    // direction back, and the reordering uses it.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                             levels.data()))
        return std::string(utf8);
    fribidi_get_joining_types(text.data(), length, joining.data());
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    // Mirroring brackets only makes sense once the text is in visual order.
    const FriBidiFlags flags =
        visualOrder ? (FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC) : FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), length, joining.data(), text.data());
    if (visualOrder &&
        !fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), text.data(), nullptr))
        return std::string(utf8);

    // A ligature leaves a filler where its second letter was; drop it.
    text.resize(count);
    // This has to follow the reordering, because levels and types are indexed by the original
    // positions.
    std::erase(text, FriBidiChar{FRIBIDI_CHAR_FILL});
    // A code point needs at most four bytes, and FriBidi adds a terminating zero.
    std::string out(text.size() * 4 + 1, '\0');
    const FriBidiStrIndex written = fribidi_unicode_to_charset(
        FRIBIDI_CHAR_SET_UTF8, text.data(), static_cast<FriBidiStrIndex>(text.size()), out.data());
    out.resize(static_cast<std::size_t>(std::max<FriBidiStrIndex>(written, 0)));
    return out;
}

}  // namespace

std::string ArabicShaping::Shape(std::string_view utf8) {
    return Run(utf8, false);
}

std::string ArabicShaping::ShapeForDisplay(std::string_view utf8) {
    return Run(utf8, true);
}
