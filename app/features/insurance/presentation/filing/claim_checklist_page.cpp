/*
 * Builds a page with one tick row for each proof document type, a chip that counts the ticked ones
 * and a footer button that opens the next filing page with the claim draft. A tap on a row goes to
 * toggle(), which records the type's key in m_ticked, sets the rows from that set and rebuilds the
 * chip. The button does not look at the ticks, so the customer can go on with none set.
 */
#include "claim_checklist_page.h"

#include "features/insurance/api/claim_chip.h"
#include "features/insurance/api/claim_doc_type.h"
#include "features/insurance/api/claim_tick_row.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

ClaimChecklistPage::ClaimChecklistPage(SharedClaimDraft draft, QWidget *parent)
    : QWidget(parent)
    , m_draft(std::move(draft))
    , m_readyHolder(new QWidget)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s16);
    auto *top = new QHBoxLayout;
    top->setSpacing(Spacing::s12);
    top->addWidget(new KitText({.key = &l10n::claimChecklistSub,
                                .style = TextLook{TextStyleName::smRegular,
                                                  ColorRole::textSecondary}}),
                   1);
    auto *readyLayout = new QHBoxLayout(m_readyHolder);
    readyLayout->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_readyHolder, 0, Qt::AlignTop);
    column->addLayout(top);
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s8);
    for (const ClaimDocType &type : claimProofDocTypes()) {
        // The key is copied into the callback because the callback outlives this loop. Rows are
        // stored in the order of claimProofDocTypes(), and toggle() relies on that order to find a
        // row's type by its index.
        const QString key = type.key();
        auto *row = new ClaimTickRow(type.labelKey(), false, ClaimTickRow::Marker::round,
                                     [this, key](bool ticked) { toggle(key, ticked); });
        m_rows << row;
        card->addWidget(row);
    }
    column->addWidget(card);
    column->addStretch(1);

    auto *footer = new QWidget;
    auto *footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s16, Spacing::s16);
    // The navigator is looked up at the moment of the press; with none found, the press does
    // nothing.
    m_continue = new CusButton({.labelKey = &l10n::roleContinueBtn, .onPressed = [this] {
                                    if (VornaNavigator *navigator = VornaNavigator::of(this))
                                        launch(navigator->push(kClaimProofRoute, m_draft));
                                }});
    footerLayout->addWidget(m_continue);
    auto *frame = new VornaScaffold({.appBar = new VornaAppBar(TextKey(&l10n::claimChecklistTitle)),
                                     .body = VornaScaffold::scrollingBody(content),
                                     .bottomBar = footer},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    showReadyCount();
}

void ClaimChecklistPage::toggle(const QString &key, bool ticked)
{
    if (ticked)
        m_ticked.insert(key);
    else
        m_ticked.remove(key);
    // m_ticked decides what the rows show, so each row is set again from it. Ticking a key twice
    // or clearing an absent one leaves the set as it was.
    const std::vector<ClaimDocType> &types = claimProofDocTypes();
    for (int index = 0; index < m_rows.size(); ++index)
        m_rows[index]->setTicked(m_ticked.contains(types[std::size_t(index)].key()));
    showReadyCount();
}

void ClaimChecklistPage::showReadyCount()
{
    // On the first call m_ready is null and the delete does nothing. Later it destroys the old
    // chip, which also leaves the holder's layout, so the holder never shows two counts.
    delete m_ready;
    const qint64 ticked = m_ticked.size();
    const qint64 total = qint64(claimProofDocTypes().size());
    // Both counts are captured by value, so this chip keeps its numbers and a change needs a new
    // chip. With two of four types ticked the text begins "2 / 4", in the digits of the locale.
    m_ready = new ClaimChip(
        [ticked, total](const QWidget *c) -> QString {
            return formatNumberBasedOnLocale(c, ticked) + QStringLiteral(" / ") +
                   formatNumberBasedOnLocale(c, total) + u' ' + l10n::claimReadyCount(c);
        },
        ClaimChip::Tone::accent);
    m_readyHolder->layout()->addWidget(m_ready);
}

}  // namespace vorna
