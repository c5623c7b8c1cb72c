/*
 * Builds a sheet where chips, clipboard and typing all write into one text field. That text is the
 * sheet's only working state: refreshChips derives the selected chip from it, and nothing is
 * stored before apply. apply writes the choice, resets the shared client, closes the sheet and
 * reports on the page beneath. readTexts fills the composed and translated texts at construction
 * and again on a language change.
 */
#include "env_config_sheet.h"

#include "flavors.h"

#include "core/frame/vorna_icon_button.h"
#include "core/network/api_service_v2.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/patch/app_version_label.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kEnvHandleWidth = 40;
constexpr int kEnvHandleHeight = 4;
constexpr int kEnvCaptionGap = Spacing::s4;

}  // namespace

// The top margin keeps the content below the handle that paintEvent draws. The chip handlers use
// m_field, which is initialised after the chips; this works because they read it when tapped, not
// when created. They ignore the value they are handed, as the selection follows from the field's
// text.
EnvConfigSheet::EnvConfigSheet(QWidget *parent)
    : VornaSheetBody({.margins = {Spacing::s20, st::sheet.handleBand + Spacing::s8, Spacing::s20,
                                  Spacing::s24}},
                     parent)
    , m_title(new KitText({.key = TextKey(&l10n::devEnvConfig),
                           .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}))
    , m_version(new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
    , m_caption(new KitText({.style = TextLook{TextStyleName::xsSemibold, ColorRole::textSecondary},
                             .letterSpacing = 0.6}))
    , m_host(new KitText({.style = TextLook{TextStyleName::mdMedium, ColorRole::textPrimary}}))
    , m_prod(new CusFilterChip({}, false, [this](bool) { fill(F::prodUrlEnv()); }))
    , m_dev(new CusFilterChip({}, false, [this](bool) { fill(F::devUrlEnv()); }))
    , m_ip(new CusFilterChip({}, false,
                             [this](bool) {
                                 // The local address is only a starting point, so the keyboard
                                 // focus moves to the field for the user to complete it.
                                 fill(F::localDevUrl());
                                 if (auto *line = m_field->findChild<QLineEdit *>())
                                     line->setFocus(Qt::OtherFocusReason);
                             }))
    , m_field(new CusTextForm({.keyboardType = KeyboardType::url,
                               .onChanged = [this](const QString &) { refreshChips(); },
                               .textColor = ColorRole::textPrimary}))
    , m_paste(new VornaIconButton(
          {.icon = VornaIcon{QStringLiteral("content_paste")}, .onTap = [this] { paste(); }}))
    , m_apply(new CusButton({.labelKey = TextKey(&l10n::customDateApply),
                             .onPressed = [this] { apply(); }}))
{
    QVBoxLayout *layout = column();
    layout->addWidget(m_title);
    layout->addWidget(m_version);
    auto *host = new QVBoxLayout;
    host->setSpacing(kEnvCaptionGap);
    host->addWidget(m_caption);
    host->addWidget(m_host);
    layout->addLayout(host);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(Spacing::s8);
    chips->addWidget(m_prod);
    chips->addWidget(m_dev);
    chips->addWidget(m_ip);
    chips->addStretch(1);
    layout->addLayout(chips);
    auto *field = new QHBoxLayout;
    field->setSpacing(Spacing::s4);
    field->addWidget(m_field, 1);
    field->addWidget(m_paste, 0, Qt::AlignVCenter);
    layout->addLayout(field);
    m_host->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    actions()->addWidget(m_apply);
    // The last typed address is shown whatever mode is stored, because going back to the default
    // leaves it in the storage.
    m_field->setText(GetSetStorage().getEnvConfigCustomUrl());
    readTexts();
    refreshChips();
}

QCoro::Task<void> EnvConfigSheet::show(QWidget *context)
{
    // The sheet's own background is transparent because paintEvent draws the surface with its
    // rounded top; a filled background would show behind the corners.
    VornaSheetClosing closing(VornaSheet::open(
        context, [](VornaSheet &sheet) -> QWidget * { return new EnvConfigSheet(&sheet); },
        {.backgroundColor = ColorRole::transparent, .isScrollControlled = true}));
    co_await std::move(closing);
}

// The title and the Apply button hold text keys and are not set here. The version line is put
// together from parts: a label "Version", version 1.2.0 and build 34 give "Version 1.2.0 (34)".
void EnvConfigSheet::readTexts()
{
    const AppPackageInfo &info = AppPackageInfo::current();
    m_version->setText(l10n::envConfigVersion(this) + u' ' + info.version + QStringLiteral(" (") +
                       info.buildNumber + u')');
    m_caption->setText(l10n::envConfigCurrentHost(this).toUpper());
    const QString host = F::rawHost();
    m_host->setText(host.isEmpty() ? QStringLiteral("—") : host);
    m_prod->setLabel(l10n::envConfigProd(this));
    m_dev->setLabel(l10n::envConfigDev(this));
    m_ip->setLabel(l10n::envConfigIp(this));
    m_field->setLabel(l10n::envConfigCustomFieldLabel(this));
    m_field->setHint(l10n::envConfigCustomFieldHint(this));
    m_paste->setLabel(l10n::envConfigPaste(this));
}

// Compares the trimmed text with both configured addresses. The checks for empty matter: without
// them an empty field would equal an address that is not configured and select its disabled chip.
// Any other text selects the IP chip, and an empty field selects none. If both addresses are the
// same, both chips are selected.
void EnvConfigSheet::refreshChips()
{
    const QString typed = m_field->text().trimmed();
    const QString prod = F::prodUrlEnv();
    const QString dev = F::devUrlEnv();
    m_prod->setEnabled(!prod.isEmpty());
    m_prod->setValue(!prod.isEmpty() && typed == prod);
    m_dev->setEnabled(!dev.isEmpty());
    m_dev->setValue(!dev.isEmpty() && typed == dev);
    m_ip->setValue(!typed.isEmpty() && typed != prod && typed != dev);
}

void EnvConfigSheet::fill(const QString &text)
{
    m_field->setText(text);
    // Called directly, so that the chips match the new text whether or not setting it from code
    // reports a change.
    refreshChips();
}

void EnvConfigSheet::paste()
{
    // A clipboard without text, or with blanks only, leaves the field as it was.
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    if (!text.isEmpty())
        fill(text);
}

void EnvConfigSheet::apply()
{
    const QString typed = m_field->text().trimmed();
    GetSetStorage storage;
    if (typed.isEmpty()) {
        // Only the mode changes here; the stored address is left alone, so the field can offer it
        // the next time.
        storage.setEnvConfigMode(QStringLiteral("default"));
    } else {
        storage.setEnvConfigMode(QStringLiteral("custom"));
        storage.setEnvConfigCustomUrl(typed);
    }
    // The reset follows the writes, so that a client created from now on finds the new choice in
    // the storage.
    ApiServiceV2::resetSharedClient();
    // The page is looked up before the pop, while this widget is still inside its sheet. The
    // message belongs on that page because the sheet is going away; without an enclosing sheet or
    // a page there is no message.
    const VornaSheet *sheet = VornaSheet::enclosing(this);
    QWidget *page = sheet ? sheet->openedFrom() : nullptr;
    VornaSheet::pop(this);
    if (page)
        showSnack(page, l10n::envConfigApplied(page), SnackType::success);
}

void EnvConfigSheet::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    VornaSheetBody::changeEvent(event);
}

void EnvConfigSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = st::yesNoSheet.radius;
    QPainterPath shape;
    // The shape reaches one radius below the widget, so only the top corners look round: at a
    // height of 300 and a radius of 20 it ends at 320, and the lower curves, from 300 on, are
    // clipped away.
    shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, radius), radius, radius);
    painter.setClipRect(rect());
    painter.fillPath(shape, theme().surface);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme().divider);
    // Centred across the width: at 400 the handle runs from 180 to 220. Its corner radius is half
    // its height, which makes the ends round.
    painter.drawRoundedRect(QRectF(width() / 2.0 - kEnvHandleWidth / 2.0, st::sheet.handleTop,
                                   kEnvHandleWidth, kEnvHandleHeight),
                            kEnvHandleHeight / 2.0, kEnvHandleHeight / 2.0);
}

}  // namespace vorna
