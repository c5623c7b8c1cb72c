/*
 * Builds the list of changes once, in the constructor: a fixed table of text keys becomes one card
 * per row inside a scrolling column. The table holds functions that give the texts rather than the
 * texts themselves, so the wording is left to KitText. Nothing is loaded and no state is kept; a
 * change to the list is a change to the table and to kItemCount.
 */
#include "whats_new_page.h"

#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/layout/vorna_content_width.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kWhatsNewPadding = 16;

struct WhatsNewItem
{
    TextKey date;
    TextKey title;
    TextKey description;
};

}  // namespace

WhatsNewPage::WhatsNewPage(QWidget *parent)
    : QWidget(parent)
{
    using namespace l10n;
    // The cards follow the order of this table; nothing sorts them, so new rows go to the top. The
    // item numbers are only names of texts: 10 to 12 come first, then 6 to 9, then 1 to 5, which
    // makes 3 + 4 + 5 = 12 rows. kItemCount has to grow with the table, as a thirteenth row does
    // not compile against a size of 12.
    const WhatsNewItem items[kItemCount] = {
        {&whatsNewDateNov, &whatsNewItem10Title, &whatsNewItem10Desc},
        {&whatsNewDateNov, &whatsNewItem11Title, &whatsNewItem11Desc},
        {&whatsNewDateNov, &whatsNewItem12Title, &whatsNewItem12Desc},
        {&whatsNewDateSep, &whatsNewItem6Title, &whatsNewItem6Desc},
        {&whatsNewDateSep, &whatsNewItem7Title, &whatsNewItem7Desc},
        {&whatsNewDateSep, &whatsNewItem8Title, &whatsNewItem8Desc},
        {&whatsNewDateSep, &whatsNewItem9Title, &whatsNewItem9Desc},
        {&whatsNewDate, &whatsNewItem1Title, &whatsNewItem1Desc},
        {&whatsNewDate, &whatsNewItem2Title, &whatsNewItem2Desc},
        {&whatsNewDate, &whatsNewItem3Title, &whatsNewItem3Desc},
        {&whatsNewDate, &whatsNewItem4Title, &whatsNewItem4Desc},
        {&whatsNewDate, &whatsNewItem5Title, &whatsNewItem5Desc},
    };
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kWhatsNewPadding, kWhatsNewPadding, kWhatsNewPadding,
                               kWhatsNewPadding * 2);
    column->setSpacing(Spacing::s12);
    column->addWidget(new KitText(
        {.key = &whatsNewSub,
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    for (const WhatsNewItem &item : items) {
        auto *card = new VornaCard(VornaCard::Direction::column, kWhatsNewPadding);
        card->boxLayout()->setSpacing(Spacing::s8);
        // The heading has a widget of its own, whose layout would take the style's default margins
        // if they were not set to zero; the title would then not line up with the description
        // below.
        auto *headingRow = new QWidget;
        auto *heading = new QHBoxLayout(headingRow);
        heading->setContentsMargins(0, 0, 0, 0);
        heading->setSpacing(Spacing::s12);
        heading->addWidget(new KitText({.key = item.title,
                                        .style = TextLook{TextStyleName::mdSemibold,
                                                          ColorRole::textPrimary}}),
                           1);
        // The title takes all the spare width, and the date keeps to the top so that it stays
        // beside the first line of a title that wraps.
        heading->addWidget(new KitText({.key = item.date,
                                        .style = TextLook{TextStyleName::xsRegular,
                                                          ColorRole::textSecondary}}),
                           0, Qt::AlignTop);
        card->boxLayout()->addWidget(headingRow);
        card->boxLayout()->addWidget(new KitText(
            {.key = item.description,
             .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
        column->addWidget(card);
    }
    // Takes the height left over on a tall window, so that the cards are not stretched to fill it.
    column->addStretch(1);
    auto *frame = new VornaScaffold(
        {.appBar = new VornaAppBar(TextKey(&whatsNewTile)),
         .body = new VornaContentWidth(VornaScaffold::scrollingBody(content))},
        this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
}

}  // namespace vorna
