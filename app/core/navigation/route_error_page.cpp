/*
 * Shows a centred, translated error text on a muted background. Everything on the label that
 * depends on theme, text scale or language is set in applyLook, which runs at construction and
 * again on an appearance or language change. The location is kept for callers and is not shown.
 */
#include "route_error_page.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

RouteErrorPage::RouteErrorPage(QString location, QWidget *parent)
    : QWidget(parent)
    , m_location(std::move(location))
    , m_message(new QLabel(this))
{
    // Keeps QLabel from detecting markup in the translated text.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->addWidget(m_message);
    onAppearanceChange(this, [this] { applyLook(); });
    applyLook();
}

void RouteErrorPage::applyLook()
{
    const TextStyle style = mdMedium(VornaTheme::of(this).textPrimary);
    m_message->setText(l10n::somethingWentWrong(this));
    m_message->setFont(style.font(MediaSettings::of(this).textScale));
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, style.color);
    m_message->setPalette(palette);
    // Changing the label does not repaint the page, whose own background colour also comes from
    // the theme.
    update();
}

void RouteErrorPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        applyLook();
    QWidget::changeEvent(event);
}

void RouteErrorPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VornaTheme::of(this).surfaceMuted);
}

}  // namespace vorna
