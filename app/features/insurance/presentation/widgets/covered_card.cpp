/*
 * Shows a heading, a list of cover lines with check marks and a footnote, and swaps the list once
 * published content arrives. The constructor fills the list from the built-in keys and then
 * launches fetch(), which replaces m_items and calls showLines() again only when it has read at
 * least one item. showLines() rebuilds the list from m_items each time, so an empty m_items is
 * what selects the built-in lines.
 */
#include "covered_card.h"

#include "features/content/api/content_repository.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "features/insurance/api/claim_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kCoveredCheckSize = 18;

const QList<TextKey> &builtInCover()
{
    static const QList<TextKey> lines{&l10n::coveredFire, &l10n::coveredInjury,
                                      &l10n::coveredThirdParty, &l10n::coveredLeak};
    return lines;
}

}  // namespace

CoveredCard::CoveredCard(QWidget *parent)
    : QWidget(parent)
    , m_lines(new QVBoxLayout)
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    card->boxLayout()->setSpacing(Spacing::s8);
    card->addWidget(new KitText(
        {.key = &l10n::coveredHeading,
         .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(Spacing::s8);
    card->boxLayout()->addLayout(m_lines);
    card->addWidget(new KitText(
        {.key = &l10n::insuranceSub,
         .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    // Runs before the fetch so that the built-in lines are there while the content is being read.
    showLines();
    launch(fetch());
}

QStringList CoveredCard::lines() const
{
    QStringList lines;
    for (const KitText *line : m_lineTexts)
        lines << line->text();
    return lines;
}

QCoro::Task<void> CoveredCard::fetch()
{
    // The owner and the repository are locals of the coroutine, so they stay alive in its frame
    // across the co_await below.
    const Owner owner(this);
    const ContentRepository repository = ContentRepository().ownedBy(owner);
    QCoro::Task<std::vector<PublishedContentItem>> reading =
        asApiFailure(repository.forType(QStringLiteral("policy_text")));
    Outcome<std::vector<PublishedContentItem>> items = co_await owner.attempt(std::move(reading));
    // A failed read and an empty answer both end here, leaving the lines already shown untouched.
    if (!items || items->empty())
        co_return;
    std::vector<PublishedContentItem> sorted = std::move(*items);
    // Stable, so items with the same sortOrder keep the order in which they were received: orders
    // 2, 1, 1 become the second, the third, then the first.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PublishedContentItem &a, const PublishedContentItem &b) {
                         return a.sortOrder < b.sortOrder;
                     });
    m_items = std::move(sorted);
    showLines();
}

void CoveredCard::showLines()
{
    // takeAt() hands over the item, so it must be deleted here; each item is the row layout
    // itself.
    while (QLayoutItem *item = m_lines->takeAt(0)) {
        if (QLayout *row = item->layout()) {
            while (QLayoutItem *part = row->takeAt(0)) {
                // Deleting a layout item does not delete its widget, so the widget goes first or
                // the old icon and text would stay on the card.
                delete part->widget();
                delete part;
            }
        }
        delete item;
    }
    // These pointers refer to the texts just deleted and must go before lines() can read the list
    // again.
    m_lineTexts.clear();
    QList<KitText::Args> lines;
    if (m_items.empty()) {
        for (const TextKey &key : builtInCover())
            lines << KitText::Args{.key = key};
    } else {
        for (const PublishedContentItem &item : m_items) {
            // Holds its own copy of the item, since the function outlives this loop. The language
            // is picked when the function is called, not when the line is built.
            lines << KitText::Args{.key = [item](const QWidget *c) {
                return item.bodyFor(isNepali(c) ? QStringLiteral("ne") : QStringLiteral("en"));
            }};
        }
    }
    // Taken by value so that the shared style can be set on the copy, for built-in and published
    // lines alike.
    for (KitText::Args line : lines) {
        line.style = TextLook{TextStyleName::smRegular, ColorRole::textPrimary};
        auto *row = new QHBoxLayout;
        row->setSpacing(Spacing::s8);
        row->addWidget(new ClaimGlyph({QStringLiteral("check_circle")}, kCoveredCheckSize,
                                      &ClaimGlyph::success),
                       0, Qt::AlignTop);
        auto *text = new KitText(line);
        m_lineTexts << text;
        row->addWidget(text, 1);
        m_lines->addLayout(row);
    }
}

}  // namespace vorna
