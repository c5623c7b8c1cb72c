/*
 * Turns taps on the gas shortage card into changed copies of the last shown notice and passes them
 * to onSave. The switch, the chips and "Confirm" leave m_notice as it is; the card takes on new
 * values when show() is called with a notice and a status. show() sets the controls and then calls
 * readTexts(), which writes the wording and the confirm button's state. While the status is
 * saving, these three kinds of control are disabled and their handlers send nothing.
 */
#include "shortage_notice_card.h"

#include "home_card_surface.h"

#include "core/frame/flow_row.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <array>

namespace vorna {

namespace {

// The position in this array ties three places together: the constructor makes one chip per entry,
// show() compares chip i with entry i, and readTexts() gives chip i the label i. An entry added or
// moved here needs the same change in the labels there, or a chip would save one reason under
// another's name.
const std::array<QString, 4> kShortageReasons = {
    QStringLiteral("demand"), QStringLiteral("truck"), QStringLiteral("distributor"),
    QStringLiteral("other")};

}  // namespace

ShortageNoticeCard::ShortageNoticeCard(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_title(new KitText({.style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }}))
    , m_subtitle(
          new KitText({.style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }}))
    , m_switch(new CusAdaptiveSwitch(false, [this](bool on) {
        if (!saving())
            save(m_notice.copyWith(QString(), on, std::nullopt, true));
    }))
    , m_chipRow(new FlowRow(8))
    , m_other(new QWidget)
    , m_custom(new CusTextForm({.onChanged =
                                    [this](const QString &text) {
                                        // m_counter is created after this field, so the handler
                                        // may run only once both exist. size() counts UTF-16
                                        // units: 12 plain letters give "12/140", while an emoji
                                        // outside the basic plane adds 2.
                                        m_counter->setText(QStringLiteral("%1/%2")
                                                               .arg(text.size())
                                                               .arg(kCustomTextMax));
                                    },
                                .textColor = ColorRole::textPrimary,
                                .maxLength = kCustomTextMax}))
    , m_counter(new KitText({.style = [](const VornaTheme &t) { return xsRegular(t.textSecondary); },
                             .alignment = Qt::AlignRight}))
    , m_confirm(new CusButton({.onPressed = [this] {
        if (!saving())
            save(m_notice.copyWith(m_custom->text(), std::nullopt, QStringLiteral("other")));
    }}))
    , m_status(new SaveStatusBar({}, this))
{
    auto *surface = new HomeCardSurface({}, this);
    auto *column = new QVBoxLayout(surface);
    const int padding = homeCardPadding(parent);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    header->addLayout(texts, 1);
    header->addWidget(m_switch, 0, Qt::AlignVCenter);
    column->addLayout(header);
    for (const QString &reason : kShortageReasons) {
        // The chip's own bool is ignored: a tap on the chosen chip sends the same reason again
        // rather than clearing it. The label stays empty until readTexts() fills it.
        auto *chip = new CusFilterChip(QString(), false, [this, reason](bool) { choose(reason); });
        m_chipRow->add(chip);
        m_chips.push_back(chip);
    }
    column->addWidget(m_chipRow);
    // The field, its counter and "Confirm" share one container, so show() hides or reveals them
    // with a single call.
    auto *other = new QVBoxLayout(m_other);
    other->setContentsMargins(0, 0, 0, 0);
    other->setSpacing(6);
    other->addWidget(m_custom);
    other->addWidget(m_counter);
    other->addWidget(m_confirm);
    column->addWidget(m_other);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(6);
    outer->addWidget(surface);
    outer->addWidget(m_status);
    // Brings the controls in line with the default notice before the owner sends one. It has to
    // come after the chips are made, since show() walks m_chips.
    show(m_notice, m_statusValue);
}

void ShortageNoticeCard::choose(const QString &reason)
{
    if (saving())
        return;
    // The custom text goes along only with "other". With "late truck" stored, a tap on "truck"
    // passes an empty text, a tap on "other" passes "late truck".
    const bool other = reason == u"other";
    save(m_notice.copyWith(other ? m_notice.customText : QString(), std::nullopt, reason));
}

// m_notice is not updated here, so a later tap still starts from the last shown notice until the
// owner calls show().
void ShortageNoticeCard::save(ShortageNoticeModel notice)
{
    if (m_args.onSave)
        m_args.onSave(std::move(notice));
}

// A refresh must not wipe unsaved typing. If the stored text is empty and the dealer has typed "no
// gas", another show() with an empty text leaves the field alone; one that brings "back Monday"
// replaces it. The first call fills the field without comparing.
void ShortageNoticeCard::show(const ShortageNoticeModel &notice, SaveStatus status)
{
    // The field follows the server's text only when it changed and differs from the typed one.
    if (!m_shown || (notice.customText != m_notice.customText &&
                     m_custom->text() != notice.customText))
        m_custom->setText(notice.customText);
    m_shown = true;
    // The comparison above needs the previous notice, so it is replaced only now. The status has
    // to be stored before readTexts(), which asks saving().
    m_notice = notice;
    m_statusValue = status;
    const bool busy = status == SaveStatus::saving;
    m_switch->setValue(notice.on);
    m_switch->setDisabled(busy);
    m_chipRow->setVisible(notice.on);
    for (std::size_t i = 0; i < m_chips.size(); ++i) {
        m_chips[i]->setValue(notice.reason && *notice.reason == kShortageReasons[i]);
        m_chips[i]->setEnabled(!busy);
    }
    // A notice that is off hides the field even if its reason is still "other".
    m_other->setVisible(notice.on && notice.reason && *notice.reason == u"other");
    m_custom->setEnabled(!busy);
    m_status->setArgs({.status = status, .onRetry = [this] {
                           if (m_args.onRetry)
                               m_args.onRetry();
                       }});
    readTexts();
}

void ShortageNoticeCard::readTexts()
{
    if (!AppLocalizations::of(this))
        return;
    m_title->setText(l10n::shortageTitle(this));
    m_subtitle->setText(m_notice.on ? l10n::shortageOnNoReasonSub(this) : l10n::shortageOffSub(this));
    m_switch->setAccessibleName(l10n::shortageTitle(this));
    const std::array<QString, 4> labels = {l10n::reasonDemand(this), l10n::reasonTruck(this),
                                           l10n::reasonDistributor(this),
                                           l10n::addressOther(this)};
    for (std::size_t i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setLabel(labels[i]);
    m_custom->setHint(l10n::shortageCustomPh(this));
    // Counted afresh because show() may just have replaced the field's text.
    m_counter->setText(QStringLiteral("%1/%2").arg(m_custom->text().size()).arg(kCustomTextMax));
    const bool busy = saving();
    // The present arguments are copied, changed and put back, which keeps the onPressed handler
    // given in the constructor.
    CusButton::Args confirm = m_confirm->args();
    confirm.label = l10n::confirm(this);
    confirm.disabled = busy;
    confirm.busy = busy;
    m_confirm->setArgs(std::move(confirm));
}

void ShortageNoticeCard::changeEvent(QEvent *event)
{
    // Without localizations readTexts() gives up early, so a change of parent is a chance to fill
    // in the texts.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
