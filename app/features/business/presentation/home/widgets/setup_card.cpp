/*
 * Shows the setup steps of a shop as a checklist with a progress count and a body text. show()
 * stores the readiness, replaces all rows and then calls readTexts(), which fills the header from
 * the stored copy and picks its direction. Taps on the dealer's own steps leave through m_onStep
 * with the step's key. The constructor sets no texts, so the card has content only after the first
 * show().
 */
#include "setup_card.h"

#include "home_card_surface.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/setup_step_row.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorna {

SetupCard::SetupCard(std::function<void(const QString &)> onStep, QWidget *parent)
    : QWidget(parent)
    , m_onStep(std::move(onStep))
    , m_title(new KitText({.style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }}))
    , m_progress(new KitText(
          {.style = [](const VornaTheme &t) { return smSemibold(t.primaryOnSurface); }}))
    , m_body(new KitText({.style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }}))
    , m_steps(new QVBoxLayout)
{
    auto *surface = new HomeCardSurface(
        {.radius = 16,
         .outline = [](const VornaTheme &t) { return t.borderStrong; },
         .outlineWidth = 1.5}, this);
    auto *column = new QVBoxLayout(surface);
    // Wider than the usual card padding by a third, in whole pixels: 12 becomes 16, 20 becomes 26
    // and 24 becomes 32.
    const int side = homeCardPadding(parent) * 4 / 3;
    column->setContentsMargins(side, 12, side, 12);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new KitGlyph({QStringLiteral("storefront"), true}, 24,
                                   ColorRole::primaryOnSurface),
                      0, Qt::AlignTop);
    // Kept as a member because readTexts() turns it between a row and a column.
    m_heading = new QBoxLayout(QBoxLayout::LeftToRight);
    m_heading->setSpacing(6);
    m_heading->addWidget(m_title, 1);
    m_heading->addWidget(m_progress, 0, Qt::AlignTop);
    header->addLayout(m_heading, 1);
    column->addLayout(header);
    column->addWidget(m_body);
    m_steps->setSpacing(2);
    column->addLayout(m_steps);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);
}

// Also called with m_readiness itself on a language change, so the argument may be the very object
// it is stored into.
void SetupCard::show(const DealerReadiness &readiness)
{
    m_readiness = readiness;
    for (SetupStepRow *row : m_rows) {
        // Hidden at once because the deletion waits for the event loop; otherwise the old rows
        // would stand among the new ones until then.
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    // Two passes put the steps with byMerchant first and keep the given order within each group: A
    // (merchant), B (other), C (merchant) become A, C, B.
    std::vector<ReadinessStep> ordered;
    for (const ReadinessStep &step : readiness.steps) {
        if (step.byMerchant)
            ordered.push_back(step);
    }
    for (const ReadinessStep &step : readiness.steps) {
        if (!step.byMerchant)
            ordered.push_back(step);
    }
    for (const ReadinessStep &step : ordered) {
        SetupStepRow::Args args{.stepKey = step.key, .done = step.done};
        if (step.byMerchant) {
            // The key is captured by value, since the step belongs to a local list that is gone
            // when the row is tapped.
            const QString key = step.key;
            args.onTap = [this, key] {
                if (m_onStep)
                    m_onStep(key);
            };
        } else if (AppLocalizations::of(this)) {
            // Steps that are not the merchant's get no tap handler, only this hint in its place.
            // The text is fixed when the row is built.
            args.hint = l10n::merchantSetupVornaStepHint(this);
        }
        auto *row = new SetupStepRow(std::move(args), this);
        m_steps->addWidget(row);
        m_rows.push_back(row);
    }
    // A new text size may stack the progress under the title, or stand it beside it again.
    onAppearanceChange(this, [this] { readTexts(); });
    readTexts();
}

void SetupCard::readTexts()
{
    if (!AppLocalizations::of(this))
        return;
    m_title->setText(l10n::merchantSetupTitle(this));
    // Large text puts the progress under the title.
    const bool crowded = MediaSettings::of(this).textScale >= 1.5 && window()->width() < 700;
    // Either condition is enough to stack. At a text scale of 1.5 a window 699 wide stacks on the
    // first one; at 700 the choice is left to useStackedLayout().
    m_heading->setDirection(crowded || useStackedLayout(this) ? QBoxLayout::TopToBottom
                                                              : QBoxLayout::LeftToRight);
    // The total takes in every step, including those the merchant cannot do, so it matches the
    // number of rows.
    m_progress->setText(
        l10n::setupProgress(this, m_readiness.doneCount(), int(m_readiness.steps.size())));
    m_body->setText(m_readiness.merchantHasWork() ? l10n::merchantSetupBody(this)
                                                  : l10n::merchantSetupVornaBody(this));
}

void SetupCard::changeEvent(QEvent *event)
{
    // readTexts() alone would leave the hints inside the rows in the old language, so the rows are
    // rebuilt as well.
    if (event->type() == QEvent::LanguageChange)
        show(m_readiness);
    QWidget::changeEvent(event);
}

}  // namespace vorna
