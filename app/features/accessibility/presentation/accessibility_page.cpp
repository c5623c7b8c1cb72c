/*
 * Builds the accessibility settings page and keeps its controls in step with AccessibilityCubit.
 * Controls do not change each other: a switch or the slider calls a cubit setter, the new state
 * comes back through the subscription, and showState writes it to all of them. Device settings
 * come from AccessibilityMediaQuery when one is provided, and its changed signal leads to
 * showState as well. The body has to be built before the first showState, which uses the control
 * pointers that buildBody and buildTextSizeCard fill in.
 */
#include "accessibility_page.h"

#include "features/accessibility/presentation/accessibility_cubit.h"
#include "features/accessibility/presentation/accessibility_media_query.h"
#include "features/accessibility/presentation/widgets/setting_switch_row.h"

#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

namespace {

constexpr int kBodyEdge = 16;
constexpr int kCardPadding = 14;
constexpr int kSliderMin = 85;
constexpr int kSliderMax = 200;
constexpr int kSliderStep = 5;

// A letter "A" at a fixed size beside the slider; screen readers skip it.
KitText *sizeLetter(qreal size)
{
    // The style is a function of the theme, so the letter's colour follows theme changes while the
    // captured size stays the same.
    auto *letter = new KitText({.text = QStringLiteral("A"), .style = [size](const VornaTheme &t) {
                                    TextStyle style = smSemibold(t.textSecondary);
                                    style.size = size;
                                    style.height = 1.2;
                                    return style;
                                }});
    // Pins the scale at 1, so the letters keep marking the small and large ends whatever text size
    // is chosen.
    letter->setTextScale(1);
    letter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    letter->setAccessibleName({});
    return letter;
}

// Without a key the text starts out empty and is set by the caller, as showState does for the
// percentage.
KitText *hintText(Qt::Alignment alignment, TextKey key = {})
{
    return new KitText({.key = std::move(key),
                        .style = TextLook{TextStyleName::xsMedium, ColorRole::textSecondary},
                        .alignment = alignment});
}

}  // namespace

// The cubit is required and held by reference, while the media query may be null, so its uses are
// guarded.
AccessibilityPage::AccessibilityPage(QWidget *parent)
    : QWidget(parent)
    , m_cubit(read<AccessibilityCubit>(parent))
    , m_media(ProviderScope::find<AccessibilityMediaQuery>(parent))
    , m_appBar(new VornaAppBar(&l10n::accessibility))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold(
        {.appBar = m_appBar, .body = VornaScaffold::scrollingBody(buildBody()), .pattern = true}));

    // Fills the controls once by hand; after that the subscription and the media query's signal
    // drive the updates.
    showState();
    m_subscription = m_cubit.listen([this](const AccessibilityState &) { showState(); });
    if (m_media)
        connect(m_media, &AccessibilityMediaQuery::changed, this, &AccessibilityPage::showState);
}

// Creates the controls and stores the ones showState updates later. They get no values here, only
// texts and callbacks.
QWidget *AccessibilityPage::buildBody()
{
    auto *body = new QWidget;
    body->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(kBodyEdge, kBodyEdge, kBodyEdge, kBodyEdge);
    column->setSpacing(8);

    auto *intro =
        new KitText({.key = &l10n::accessibilityIntro,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    // Wrapped texts take the height they need at the width they get.
    intro->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    column->addWidget(intro);
    column->addSpacing(8);

    column->addWidget(new SectionLabel(&l10n::textSize));
    column->addWidget(buildTextSizeCard());
    column->addSpacing(8);

    column->addWidget(new SectionLabel(&l10n::displaySection));
    auto *display = new VornaCard;
    // The callback only tells the cubit; the value shown comes back through showState, as for the
    // other switches.
    m_boldText = new SettingSwitchRow({.icon = VornaIcon{QStringLiteral("format_bold")},
                                       .title = &l10n::boldText,
                                       .hint = &l10n::boldTextHint,
                                       .onInDevice = &l10n::onInDeviceSettings,
                                       .onChanged = [this](bool on) { m_cubit.setBoldText(on); },
                                       .divider = true});
    m_highContrast =
        new SettingSwitchRow({.icon = VornaIcon{QStringLiteral("contrast")},
                              .title = &l10n::highContrast,
                              .hint = &l10n::highContrastHint,
                              .onInDevice = &l10n::onInDeviceSettings,
                              .onChanged = [this](bool on) { m_cubit.setHighContrast(on); }});
    display->addWidget(m_boldText);
    display->addWidget(m_highContrast);
    column->addWidget(display);
    column->addSpacing(8);

    column->addWidget(new SectionLabel(&l10n::motionSection));
    auto *motion = new VornaCard;
    m_reduceMotion =
        new SettingSwitchRow({.icon = VornaIcon{QStringLiteral("motion_photos_off")},
                              .title = &l10n::reduceMotion,
                              .hint = &l10n::reduceMotionHint,
                              .onInDevice = &l10n::onInDeviceSettings,
                              .onChanged = [this](bool on) { m_cubit.setReduceMotion(on); }});
    motion->addWidget(m_reduceMotion);
    column->addWidget(motion);

    // Emits the default state, which in turn makes showState hide this button.
    m_reset = new VornaTextButton(&l10n::resetAccessibility, [this] { m_cubit.reset(); });
    column->addSpacing(8);
    column->addWidget(m_reset, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return body;
}

QWidget *AccessibilityPage::buildTextSizeCard()
{
    auto *card = new VornaCard;
    // The callback reads m_slider, which is created further down; that works because it runs only
    // on a later change. With the slider at 120, switching off the device's size stores 1.2, so
    // the text size does not jump.
    m_deviceTextSize = new SettingSwitchRow(
        {.icon = VornaIcon{QStringLiteral("text_fields")},
         .title = &l10n::useDeviceTextSize,
         .hint = &l10n::useDeviceTextSizeHint,
         .onInDevice = &l10n::onInDeviceSettings,
         .onChanged =
             [this](bool follow) {
                 // Leaving the device's size keeps the size the slider shows now.
                 m_cubit.setTextScale(follow ? std::nullopt : std::optional(sliderScale()));
             },
         .divider = true});
    card->addWidget(m_deviceTextSize);

    auto *sizes = new QWidget;
    auto *sizesLayout = new QVBoxLayout(sizes);
    sizesLayout->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    sizesLayout->setSpacing(8);

    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setRange(kSliderMin, kSliderMax);
    // Keyboard and page steps move by 5, but a drag can still stop on any whole number, which the
    // valueChanged handler rounds.
    m_slider->setSingleStep(kSliderStep);
    m_slider->setPageStep(kSliderStep);
    m_slider->setTickInterval(kSliderStep);
    // The slider has no visible label of its own, so its accessible name is set here and kept in
    // the current language.
    followLanguage(m_slider,
                   [slider = m_slider] { slider->setAccessibleName(l10n::textSize(slider)); });
    // Steps are counted from the minimum. A drag to 112 gives 27 / 5 = 5.4, rounded to 5, so 85 +
    // 25 = 110 and a scale of 1.1; 113 gives 5.6, rounded to 6, so 115.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        // Between steps (a drag) the value goes to the nearest step.
        const int stepped =
            kSliderMin + qRound(double(value - kSliderMin) / kSliderStep) * kSliderStep;
        m_cubit.setTextScale(stepped / 100.0);
    });
    auto *sliderRow = new QHBoxLayout;
    sliderRow->setSpacing(10);
    sliderRow->addWidget(sizeLetter(13), 0, Qt::AlignVCenter);
    sliderRow->addWidget(m_slider, 1);
    sliderRow->addWidget(sizeLetter(22), 0, Qt::AlignVCenter);
    sizesLayout->addLayout(sliderRow);

    // Has no key because its text is a number, written by showState.
    m_percent = hintText(Qt::AlignHCenter);
    auto *scaleRow = new QHBoxLayout;
    // All three labels have the same stretch, so the percentage sits under the middle of the row.
    scaleRow->addWidget(hintText(Qt::AlignLeft, &l10n::textSizeSmaller), 1);
    scaleRow->addWidget(m_percent, 1);
    scaleRow->addWidget(hintText(Qt::AlignRight, &l10n::textSizeLarger), 1);
    sizesLayout->addLayout(scaleRow);

    // The preview follows the merged text size: it shows the effect.
    auto *previewBox = new VornaCard(VornaCard::Direction::column, 12);
    // Unlike the letters beside the slider, the preview has no pinned scale; only its base size of
    // 15 is fixed.
    m_preview = new KitText({.key = &l10n::textSizePreview, .style = [](const VornaTheme &t) {
                                 TextStyle style = smRegular(t.textPrimary);
                                 style.size = 15;
                                 style.height = 1.4;
                                 return style;
                             }});
    m_preview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    previewBox->addWidget(m_preview);
    sizesLayout->addWidget(previewBox);
    card->addWidget(sizes);
    return card;
}

// Returns the device's values before the app's choices are merged in. Using the merged ones would
// show the app's own bold text or contrast as switched on in the device.
MediaSettings AccessibilityPage::device() const
{
    return m_media ? m_media->deviceSettings() : MediaSettings::platformDefaults();
}

bool AccessibilityPage::deviceReducesMotion() const
{
    return m_media && m_media->deviceReducesMotion();
}

// Scales a size of 100 and divides it back to get a factor: a result of 120 means 1.2. The clamp
// keeps it within the limits that also apply to the app's own scale.
double AccessibilityPage::deviceTextScale() const
{
    return AccessibilityState::clamp(device().scale(100) / 100);
}

double AccessibilityPage::sliderScale() const
{
    return m_slider->value() / 100.0;
}

// Writes the whole state to the controls, so it can run after any change and in any number. While
// no scale is set, the slider shows the device's size and is disabled.
void AccessibilityPage::showState()
{
    const AccessibilityState &state = m_cubit.state();
    const MediaSettings deviceSettings = device();
    const bool following = !state.textScale.has_value();
    const double scale = state.textScale.value_or(deviceTextScale());
    // Rounds rather than truncates: 1.15 * 100 comes out just under 115 in floating point and
    // would otherwise become 114.
    const int percent = int(std::lround(scale * 100));
    {
        // Without the blocker, setValue would fire valueChanged and store the shown size in the
        // cubit, turning a followed device size into one of the app's own.
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(percent);
    }
    m_slider->setEnabled(!following);
    const QString percentText = formatNumberBasedOnLocale(this, percent) + u'%';
    m_percent->setText(percentText);
    m_slider->setAccessibleDescription(percentText);
    // Announced after the description is set, so a screen reader that queries the slider in
    // response finds the matching percentage.
    QAccessibleValueChangeEvent valueChange(m_slider, percent);
    QAccessible::updateAccessibility(&valueChange);

    // This switch itself means following the device, so there is no separate device flag to pass.
    m_deviceTextSize->setValues(following, false);
    // The app's choice and the device's flag are passed separately, not merged, so the row can
    // tell them apart.
    m_boldText->setValues(state.boldText, deviceSettings.boldText);
    m_highContrast->setValues(state.highContrast, deviceSettings.highContrast);
    // Either device source counts, the same two that applyAccessibility merges.
    m_reduceMotion->setValues(state.reduceMotion,
                              deviceSettings.disableAnimations || deviceReducesMotion());
    // Offered only while there is something to reset.
    m_reset->setVisible(!state.isDefault());
}

// Writes the percentage and the slider's accessible description again, since neither comes from a
// text key.
void AccessibilityPage::changeEvent(QEvent *event)
{
    // The percentage is written in the language's digits.
    if (event->type() == QEvent::LanguageChange)
        showState();
    QWidget::changeEvent(event);
}

}  // namespace vorna
