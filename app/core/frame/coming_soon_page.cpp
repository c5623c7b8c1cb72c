/*
 * Builds a placeholder page once, in its constructor: an icon over a centred text in a scrolling
 * body, framed by a scaffold with a header. Only the text is kept as a member, for the accessor.
 */
#include "coming_soon_page.h"

#include "kit_glyph.h"
#include "vorna_app_bar.h"
#include "vorna_scaffold.h"

#include "core/widget/kit/kit_text.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kComingSoonIcon = 56;
constexpr int kComingSoonPadding = 24;

}  // namespace

ComingSoonPage::ComingSoonPage(Args args, QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // The top padding is doubled, 48 against 24 on the other sides.
    column->setContentsMargins(kComingSoonPadding, kComingSoonPadding * 2, kComingSoonPadding,
                               kComingSoonPadding);
    column->setSpacing(16);
    // The alignment keeps the glyph at its own width instead of the column's.
    column->addWidget(new KitGlyph(args.icon, kComingSoonIcon, ColorRole::primaryOnSurface), 0,
                      Qt::AlignHCenter);
    m_text = new KitText({.text = args.text,
                          .style = TextLook{TextStyleName::mdRegular, ColorRole::textSecondary},
                          .alignment = Qt::AlignHCenter});
    column->addWidget(m_text);
    // Takes the spare height, so the icon and text stay at the top.
    column->addStretch(1);
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(args.title), .body = VornaScaffold::scrollingBody(content)},
        this);
    auto *outer = new QVBoxLayout(this);
    // Without this the layout's default margins would inset the header and body from the page
    // edges.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

}  // namespace vorna
