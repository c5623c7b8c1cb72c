/*
 * Holds an EmptyData built from text keys and replaces it as a whole when the keys or the language
 * change, so a pointer from view() lasts only until the next rebuild.
 */
#include "keyed_empty_data.h"

#include "core/widget/kit/follow_language.h"

#include <QVBoxLayout>

namespace vorna {

KeyedEmptyData::KeyedEmptyData(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    followLanguage(this, [this] { rebuild(); });
}

void KeyedEmptyData::setKeys(TextKey title, TextKey subtitle)
{
    m_args.title = std::move(title);
    m_args.subtitle = std::move(subtitle);
    rebuild();
}

void KeyedEmptyData::rebuild()
{
    EmptyData *next = new EmptyData({.icon = m_args.icon,
                                     .title = m_args.title.read(this).value_or(QString()),
                                     .subtitle = m_args.subtitle.read(this).value_or(QString())});
    if (m_view) {
        // replaceWidget() hands back the old layout item, which the caller owns; the old view
        // itself is deleted separately.
        delete layout()->replaceWidget(m_view, next);
        delete m_view;
    } else {
        layout()->addWidget(next);
    }
    m_view = next;
}

}  // namespace vorna
