#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <type_traits>

class QWidget;

namespace vorna {

// One interface text named by its key rather than read once: a function of the generated
// texts (`&l10n::back`), or a small callable for a text with arguments
// (`[id](const QWidget *context) { return l10n::orderNumber(context, id); }`). A kit widget
// given a key reads it where it stands and again on every language change, so a page keeps
// no pointer to a label to relabel it.
class TextKey final
{
public:
    TextKey() = default;
    template <typename Read>
    requires std::is_invocable_r_v<QString, const Read &, const QWidget *> TextKey(Read read)
        : m_read(std::move(read))
    {}

    explicit operator bool() const { return bool(m_read); }

    // The text in the language of the localizations provided above context; none while no
    // localizations are (a widget not yet placed under the root), or for an empty key.
    std::optional<QString> read(const QWidget *context) const;

private:
    std::function<QString(const QWidget *)> m_read;
};

}  // namespace vorna
