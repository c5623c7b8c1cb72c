#pragma once

#include <QColor>
#include <QString>

#include <ostream>

// #RRGGBB of a colour, with the alpha after it when it is not opaque.
inline QString hexOf(const QColor &color)
{
    const QString rgb = color.name(QColor::HexRgb).toUpper();
    return color.alpha() == 255 ? rgb : rgb + QStringLiteral("@") + QString::number(color.alpha());
}

// Lets GoogleTest print colours and colour names in failure messages.
inline void PrintTo(const QColor &color, std::ostream *out)
{
    *out << hexOf(color).toStdString();
}

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
