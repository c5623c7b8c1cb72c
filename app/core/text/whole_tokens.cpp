#include "whole_tokens.h"

#include <QRegularExpression>

namespace vorna {

QString withTokensKeptWhole(const QString &text)
{
    // The space that follows a currency or a country code, before the digits it belongs to.
    static const QRegularExpression joined(
        QStringLiteral(R"((?<![\p{L}\p{M}])(?:Rs\.?|रु\.?|\+977)(\s)(?=-?[0-9०-९]))"));
    QString result = text;
    for (auto it = joined.globalMatch(text); it.hasNext();)
        result[it.next().capturedStart(1)] = QChar::Nbsp;
    return result;
}

}  // namespace vorna
