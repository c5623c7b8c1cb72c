#pragma once

#include "core/text/cus_text_style.h"

#include <QLabel>

namespace vorna::frame {

// A word-wrapping label that never reads its text as markup.
inline QLabel *plainLabel(QWidget *parent, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

inline void styleLabel(QLabel *label, const TextStyle &style, qreal textScale)
{
    label->setFont(style.font(textScale));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
}

}  // namespace vorna::frame
