/*
 * Paints a checklist row and keeps its label, accessible texts and height in step with language,
 * text scale and parent. refresh() gathers the texts and asks for a new layout; it runs on show,
 * on appearance and language changes, and on a change of parent while visible. measure() sets out
 * label and hint for a width, and both heightForWidth() and paintEvent() use it, so the text is
 * drawn where its height was counted. The arguments stay as given at construction.
 */
#include "setup_step_row.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vorna {

namespace {

// Shared by measuring and drawing: other flags in one of them would wrap the text differently from
// the height reserved.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

}  // namespace

QString readinessStepLabel(const QWidget *context, const QString &key)
{
    using Text = QString (*)(const QWidget *);
    const std::pair<const char *, Text> labels[] = {
        {"owner", &l10n::setupStepOwner},
        {"district", &l10n::setupStepDistrict},
        {"serviceArea", &l10n::setupStepServiceArea},
        {"contactPhone", &l10n::setupStepContactPhone},
        {"prices", &l10n::setupStepPrices},
        {"brands", &l10n::setupStepBrands},
    };
    // The function is called for the matching key alone: "prices" gives
    // l10n::setupStepPrices(context), while "other" matches no row and comes back as "other". The
    // comparison is case-sensitive, and a new step needs a row in the table.
    for (const auto &[name, text] : labels) {
        if (key == QLatin1String(name))
            return text(context);
    }
    return key;
}

SetupStepRow::SetupStepRow(Args args, QWidget *parent)
    : QAbstractButton(parent)
    , m_args(std::move(args))
{
    setCheckable(true);
    setChecked(m_args.done);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Decided once here, which holds because neither done nor onTap changes later. A row without
    // an action is left out of the Tab order.
    setFocusPolicy(isTappable() ? Qt::StrongFocus : Qt::NoFocus);
    if (isTappable())
        setCursor(Qt::PointingHandCursor);
    // A done step stays checked; taps only run the action of a step still to do.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A checkable button has already toggled itself when clicked is emitted, so the state is
        // put back before the action runs. With done false, a tap makes it checked and this line
        // unchecks it again.
        setChecked(m_args.done);
        if (isTappable())
            m_args.onTap();
    });
}

QString SetupStepRow::label() const
{
    // The key stands in until refresh() has found localizations and filled m_label.
    return m_label.isEmpty() ? m_args.stepKey : m_label;
}

void SetupStepRow::refresh()
{
    // Without localizations around the row the last label read is kept, or the key if there was
    // none.
    if (AppLocalizations::of(this))
        m_label = readinessStepLabel(this, m_args.stepKey);
    setText(label());
    setAccessibleName(label());
    // A done step clears the description, matching the hint that is no longer drawn.
    setAccessibleDescription(showsHint() ? m_args.hint : QString());
    updateGeometry();
    update();
}

SetupStepRow::Lines SetupStepRow::measure(int width) const
{
    const qreal scale = MediaSettings::of(this).textScale;
    const VornaTheme &theme = VornaTheme::of(this);
    const qreal left =
        st::setupStepRow.horizontalPadding + st::setupStepRow.icon + st::setupStepRow.gap;
    // Room for the chevron is taken from the text only when the chevron is drawn, so a done step's
    // label may run wider.
    const qreal right = st::setupStepRow.horizontalPadding +
                        (isTappable() ? st::setupStepRow.gap + st::setupStepRow.chevron : 0);
    // At least 1, so a row narrower than its icon and paddings still gives the text a valid box to
    // wrap in.
    const qreal textWidth = std::max<qreal>(1, width - left - right);
    Lines lines;
    const QFontMetricsF labelMetrics(smMedium(theme.textPrimary).font(scale));
    // The height of 1e6 is simply more than the text needs: the width alone decides the wrapping.
    const QRectF label =
        labelMetrics.boundingRect(QRectF(0, 0, textWidth, 1e6), kTextFlags, this->label());
    lines.label = QRectF(left, st::setupStepRow.verticalPadding, textWidth, label.height());
    qreal bottom = lines.label.bottom();
    if (showsHint()) {
        const QFontMetricsF hintMetrics(xsRegular(theme.textMuted).font(scale));
        const QRectF hint =
            hintMetrics.boundingRect(QRectF(0, 0, textWidth, 1e6), kTextFlags, m_args.hint);
        lines.hint = QRectF(left, bottom + 2, textWidth, hint.height());
        bottom = lines.hint.bottom();
    }
    // The icon sets the least height: if the text ends above the icon's bottom, the row still
    // reaches past the icon by one padding.
    lines.height =
        std::max<qreal>(bottom, st::setupStepRow.verticalPadding + st::setupStepRow.icon) +
        st::setupStepRow.verticalPadding;
    return lines;
}

int SetupStepRow::heightForWidth(int width) const
{
    return int(std::ceil(measure(width).height));
}

QSize SetupStepRow::sizeHint() const
{
    const int width = 320;
    return {width, heightForWidth(width)};
}

QSize SetupStepRow::minimumSizeHint() const
{
    // Leaves 40 px for the text beside the icon. The height covers the icon alone; the wrapped
    // text's height comes from heightForWidth().
    return {st::setupStepRow.horizontalPadding * 2 + st::setupStepRow.icon + st::setupStepRow.gap +
                40,
            st::setupStepRow.verticalPadding * 2 + st::setupStepRow.icon};
}

void SetupStepRow::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    const qreal scale = MediaSettings::of(this).textScale;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ink marks a row that can be acted on: 0.14 opacity while pressed, 0.07 when merely
    // hovered or focused. It is painted first, so icon and text lie on top.
    if (isTappable() && (isDown() || m_hovered || hasFocus())) {
        QPainterPath ink;
        ink.addRoundedRect(QRectF(rect()), st::setupStepRow.inkRadius, st::setupStepRow.inkRadius);
        painter.fillPath(ink, withOpacity(theme.primaryOnSurface, isDown() ? 0.14 : 0.07));
    }
    const Lines lines = measure(width());
    const QRectF icon(st::setupStepRow.horizontalPadding, st::setupStepRow.verticalPadding,
                      st::setupStepRow.icon, st::setupStepRow.icon);
    if (m_args.done)
        paintVornaIcon(painter, icon, {QStringLiteral("check_circle")}, st::setupStepRow.icon,
                       successColor(this));
    else
        paintVornaIcon(painter, icon, {QStringLiteral("radio_button_unchecked")},
                       st::setupStepRow.icon, theme.textMuted);

    const TextStyle labelStyle = smMedium(m_args.done ? theme.textSecondary : theme.textPrimary);
    painter.setFont(labelStyle.font(scale));
    painter.setPen(labelStyle.color);
    painter.drawText(lines.label, kTextFlags, label());
    if (showsHint()) {
        const TextStyle hintStyle = xsRegular(theme.textMuted);
        painter.setFont(hintStyle.font(scale));
        painter.setPen(hintStyle.color);
        painter.drawText(lines.hint, kTextFlags, m_args.hint);
    }
    if (isTappable()) {
        // Aligned with the top of the row, like the step's icon, so it stays by the first line
        // when the label wraps.
        const QRectF chevron(width() - st::setupStepRow.horizontalPadding -
                                 st::setupStepRow.chevron,
                             st::setupStepRow.verticalPadding + 1, st::setupStepRow.chevron,
                             st::setupStepRow.chevron);
        paintVornaIcon(painter, chevron, {QStringLiteral("chevron_right")},
                       st::setupStepRow.chevron, theme.primaryOnSurface);
    }
}

bool SetupStepRow::event(QEvent *event)
{
    // A new text scale alters the wrapping, so the row must be measured again and not just
    // repainted.
    if (event->type() == appearanceChangeEvent())
        refresh();
    return QAbstractButton::event(event);
}

void SetupStepRow::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // A hidden row skips the change of parent, since showEvent refreshes it before it is seen.
    if (event->type() == QEvent::LanguageChange ||
        (event->type() == QEvent::ParentChange && isVisible()))
        refresh();
}

void SetupStepRow::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    refresh();
}

void SetupStepRow::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    m_hovered = true;
    update();
}

void SetupStepRow::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

}  // namespace vorna
