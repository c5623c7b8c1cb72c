#include "referral_card.h"

#include "features/loyalty/presentation/cubit/loyalty_cubit.h"

#include "core/bloc/owner.h"
#include "core/deep_link/deep_link_hosts.h"
#include "core/frame/vorna_text_button.h"
#include "core/network/message_code.h"
#include "core/openers/share_helper.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QClipboard>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

namespace {

constexpr qreal kReferralCardRadius = Radius::r16;
constexpr qreal kReferralBoxRadius = Radius::r12;

// A rounded box in the tinted surface colour around its children.
class ReferralBox final : public QWidget
{
public:
    explicit ReferralBox(QWidget *parent)
        : QWidget(parent)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const VornaTheme &theme = VornaTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.border, 1));
        painter.setBrush(theme.surfaceSubtle);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kReferralBoxRadius,
                                kReferralBoxRadius);
    }
};

TextStyle referralErrorStyle(const VornaTheme &theme)
{
    return xsRegular(theme.danger);
}

}  // namespace

ReferralCard::ReferralCard(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
{
    const QString ownCode = m_args.summary.referralCode;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s12);
    column->addWidget(
        new KitText({.key = &l10n::referTitle,
                     .style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }},
                    this));
    column->addWidget(
        new KitText({.key = &l10n::referBody,
                     .style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }},
                    this));

    auto *codeBox = new ReferralBox(this);
    auto *codeRow = new QBoxLayout(QBoxLayout::LeftToRight, codeBox);
    m_codeRow = codeRow;
    codeRow->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s8, Spacing::s8);
    auto *code = new KitText(
        {.text = ownCode,
         .style = [](const VornaTheme &t) { return withTabularNums(lgSemibold(t.textPrimary)); },
         .letterSpacing = 2},
        codeBox);
    codeRow->addWidget(code, 1, Qt::AlignVCenter);
    m_copy = new VornaTextButton(
        &l10n::referCopyLabel, [this] { copyCode(); }, codeBox);
    m_copy->setEnabled(!ownCode.isEmpty());
    codeRow->addWidget(m_copy, 0, Qt::AlignVCenter);
    m_code = code;
    codeBox->installEventFilter(this);
    column->addWidget(codeBox);

    m_share = new CusButton({.labelKey = &l10n::referShareLabel,
                             .glyph = {QStringLiteral("share")},
                             .outlined = true,
                             .disabled = ownCode.isEmpty(),
                             .onPressed = [this] { launch(share()); }},
                            this);
    column->addWidget(m_share);
    column->addWidget(new KitDivider(ColorRole::divider, this));
    column->addWidget(
        new KitText({.key = &l10n::referEnterTitle,
                     .style = [](const VornaTheme &t) { return smSemibold(t.textPrimary); }},
                    this));

    if (m_args.summary.referralApplied) {
        auto *applied = new ReferralBox(this);
        auto *appliedColumn = new QVBoxLayout(applied);
        appliedColumn->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, Spacing::s12);
        appliedColumn->addWidget(
            new KitText({.key = &l10n::referEnterAppliedLbl,
                         .style = [](const VornaTheme &t) { return smMedium(t.textPrimary); },
                         .alignment = Qt::AlignHCenter},
                        applied));
        column->addWidget(applied);
        return;
    }

    auto *entry = new QHBoxLayout;
    entry->setSpacing(Spacing::s8);
    m_field = new CusTextForm({.textColor = ColorRole::textPrimary}, this);
    followLanguage(m_field, [field = m_field] {
        field->setHint(l10n::referEnterPlaceholder(field));
        field->setAccessibleName(l10n::referEnterTitle(field));
    });
    const std::optional<QString> &initial = m_args.initialCode;
    if (initial && *initial != ownCode)
        m_field->setText(*initial);
    entry->addWidget(m_field, 1);
    m_apply = new CusButton(
        {.labelKey = &l10n::customDateApply, .onPressed = [this] { launch(apply()); }}, this);
    m_apply->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    entry->addWidget(m_apply, 0, Qt::AlignTop);
    column->addLayout(entry);
    m_error = new KitText({.style = &referralErrorStyle}, this);
    m_error->hide();
    column->addWidget(m_error);
}

bool ReferralCard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == m_code->parentWidget())
        fitCodeRow(static_cast<QWidget *>(watched)->width());
    return KitWidget::eventFilter(watched, event);
}

void ReferralCard::fitCodeRow(int width)
{
    // The code stays on one line: Copy goes under it when both do not fit side by side.
    const QString code = m_args.summary.referralCode;
    const qreal codeWidth =
        QFontMetricsF(m_code->style().font(m_code->textScale())).horizontalAdvance(code) +
        2 * code.size();
    const QMargins margins = m_codeRow->contentsMargins();
    const bool fits = codeWidth + m_copy->sizeHint().width() + m_codeRow->spacing() +
                          margins.left() + margins.right() <=
                      width;
    const QBoxLayout::Direction direction =
        fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_codeRow->direction() == direction)
        return;
    m_codeRow->setDirection(direction);
    m_codeRow->setAlignment(m_copy, fits ? Qt::AlignVCenter : Qt::AlignLeft);
}

void ReferralCard::copyCode()
{
    const QString code = m_args.summary.referralCode;
    if (code.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(code);
    showSnack(this, l10n::referCodeCopiedMsg(this), SnackType::success);
}

QCoro::Task<void> ReferralCard::share()
{
    const Owner owner(this);
    const QString code = m_args.summary.referralCode;
    if (code.isEmpty())
        co_return;
    const QString link = DeepLinkHosts::link(QStringLiteral("/r/") + code);
    QCoro::Task<ShareResult> sharing =
        ShareHelper::share(this, l10n::referShareMessage(this, code, link));
    co_await owner.attempt(asApiFailure(std::move(sharing)));
}

QCoro::Task<void> ReferralCard::apply()
{
    const Owner owner(this);
    const QString code = m_field ? m_field->text().trimmed() : QString();
    if (code.isEmpty() || !m_args.cubit)
        co_return;
    showBusy(true);
    showError({});
    QCoro::Task<WriteResult<bool>> applying = m_args.cubit->applyReferral(code);
    const WriteResult<bool> result = co_await owner.call(std::move(applying));
    if (result.end == WriteEnd::busy)
        co_return;
    if (result.written()) {
        // The reload shows the page afresh, with the code applied; this card goes with it.
        if (m_args.onApplied) {
            QCoro::Task<void> reloading = m_args.onApplied();
            co_await owner.call(std::move(reloading));
        }
    } else {
        showError(result.code());
    }
    showBusy(false);
}

void ReferralCard::showBusy(bool busy)
{
    if (!m_apply)
        return;
    CusButton::Args args = m_apply->args();
    args.busy = busy;
    m_apply->setArgs(std::move(args));
}

void ReferralCard::showError(const QString &code)
{
    if (!m_error)
        return;
    m_field->setMarkedInvalid(!code.isEmpty());
    m_error->setVisible(!code.isEmpty());
    if (code.isEmpty())
        m_error->setArgs({.style = &referralErrorStyle});
    else
        m_error->setArgs(
            {.key = [code](const QWidget *context) { return messageCode(code, context); },
             .style = &referralErrorStyle});
}

void ReferralCard::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kReferralCardRadius,
                            kReferralCardRadius);
}

}  // namespace vorna
