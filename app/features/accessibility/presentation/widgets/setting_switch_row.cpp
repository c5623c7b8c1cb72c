/*
 * Lays out and paints a tappable settings row whose switch combines two flags, the app's and the
 * device's. setValues stores both, and refresh derives the hint, the switch and whether taps are
 * taken from them. A tap changes nothing here: it hands the wanted value to onChanged, and the row
 * shows it only once setValues brings it back. Texts come in through readTextKeys, which ends in
 * the same refresh.
 */
#include "setting_switch_row.h"

#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kRowPadding = 14;
constexpr int kIconTile = 36;
constexpr qreal kIconSize = 20;
constexpr qreal kIconTileRadius = 10;

}  // namespace

SettingSwitchRow::SettingSwitchRow(Args args, QWidget *parent)
    : KitPressable({}, parent)
    , m_args(std::move(args))
    , m_title(new KitText({.style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}))
    , m_hint(new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}))
    , m_switch(new CusAdaptiveSwitch(false, {}))
{
    // Negates the app's flag rather than the shown value; taps are off while the device's flag is
    // on, so the two agree when this runs.
    setOnTap([this] { m_args.onChanged(!m_appOn); });
    // Wrapped texts take the height they need at the width they get.
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_hint->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The row takes the taps and the focus; the switch only shows the value.
    m_switch->setFocusPolicy(Qt::NoFocus);
    m_switch->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_hint);
    auto *layout = new QHBoxLayout(this);
    // The left margin keeps the texts clear of the icon tile, which paintEvent draws without a
    // widget: 14 + 36 + 12 = 62. The divider's pixel is added below the padding.
    layout->setContentsMargins(kRowPadding + kIconTile + 12, kRowPadding, kRowPadding,
                               kRowPadding + (m_args.divider ? 1 : 0));
    layout->setSpacing(12);
    layout->addLayout(texts, 1);
    layout->addWidget(m_switch, 0, Qt::AlignVCenter);
    readTextKeys();
    // readTextKeys returns early when there is no title, so the switch and the tap state are set
    // here in that case too.
    refresh();
}

void SettingSwitchRow::readTextKeys()
{
    // When the title key yields nothing, the earlier texts stay as they are.
    const std::optional<QString> title = m_args.title.read(this);
    if (!title)
        return;
    m_title->setText(*title);
    m_hintText = m_args.hint.read(this).value_or(QString());
    m_onInDeviceText = m_args.onInDevice.read(this).value_or(QString());
    setAccessibleName(*title);
    refresh();
}

void SettingSwitchRow::setValues(bool appOn, bool deviceOn)
{
    const bool wasOn = m_appOn || m_deviceOn;
    m_appOn = appOn;
    m_deviceOn = deviceOn;
    refresh();
    // Only a change of the combined value is announced: if the app's flag is on and the device's
    // turns on as well, the hint changes but the checked state does not.
    if (wasOn != (m_appOn || m_deviceOn))
        announceCheckedChange();
}

QString SettingSwitchRow::hintShown() const
{
    return m_deviceOn ? m_onInDeviceText : m_hintText;
}

void SettingSwitchRow::refresh()
{
    m_hint->setText(hintShown());
    setAccessibleDescription(hintShown());
    m_switch->setValue(m_appOn || m_deviceOn);
    m_switch->setDisabled(m_deviceOn);
    setTapEnabled(!m_deviceOn);
}

void SettingSwitchRow::paintEvent(QPaintEvent *)
{
    const VornaTheme &colors = theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(kRowPadding, (height() - kIconTile) / 2.0, kIconTile, kIconTile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.surfaceMuted);
    painter.drawRoundedRect(tile, kIconTileRadius, kIconTileRadius);
    paintVornaIcon(painter, tile, m_args.icon, kIconSize, colors.textPrimary);
    if (m_args.divider) {
        painter.setPen(QPen(colors.divider, 1));
        // Half a pixel above the bottom edge, the 1-pixel line fills the last pixel row instead of
        // straddling two.
        painter.drawLine(QPointF(kRowPadding, height() - 0.5),
                         QPointF(width() - kRowPadding, height() - 0.5));
    }
    paintFocusRing(painter, QRectF(rect()).adjusted(3, 3, -3, -3), 10);
}

}  // namespace vorna
