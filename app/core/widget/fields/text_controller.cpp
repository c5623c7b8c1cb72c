/*
 * Stores the text and signals only real changes, so echoed updates stop here.
 */
#include "text_controller.h"

namespace vorna {

TextController::TextController(QObject *parent)
    : QObject(parent)
{}

void TextController::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged(m_text);
}

}  // namespace vorna
