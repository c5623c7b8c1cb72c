#pragma once

#include "core/bloc/media_settings.h"
#include "core/bloc/subscription.h"

#include <QPointer>
#include <QWidget>

class QSlider;

namespace vorna {

class AccessibilityCubit;
class AccessibilityMediaQuery;
class KitText;
class SettingSwitchRow;
class VornaAppBar;
class VornaTextButton;
struct AccessibilityState;

// The app's own text size, bold text, high contrast and reduced motion, on top of the
// device's. Device values come from the media wrapper's raw settings, so the page shows
// what the device itself has on.
class AccessibilityPage final : public QWidget
{
    Q_OBJECT

public:
    // Reads AccessibilityCubit (and, when provided, AccessibilityMediaQuery) from the scope
    // above parent.
    explicit AccessibilityPage(QWidget *parent);

    SettingSwitchRow *deviceTextSizeRow() const { return m_deviceTextSize; }
    SettingSwitchRow *boldTextRow() const { return m_boldText; }
    SettingSwitchRow *highContrastRow() const { return m_highContrast; }
    SettingSwitchRow *reduceMotionRow() const { return m_reduceMotion; }
    // Percent steps of 5, from 85 to 200.
    QSlider *slider() const { return m_slider; }
    KitText *percentText() const { return m_percent; }
    KitText *preview() const { return m_preview; }
    // Hidden while every setting is at its default.
    VornaTextButton *resetButton() const { return m_reset; }
    VornaAppBar *appBar() const { return m_appBar; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildBody();
    QWidget *buildTextSizeCard();
    void showState();
    MediaSettings device() const;
    bool deviceReducesMotion() const;
    // The device's text size as the slider shows it.
    double deviceTextScale() const;
    double sliderScale() const;

    AccessibilityCubit &m_cubit;
    QPointer<AccessibilityMediaQuery> m_media;
    VornaAppBar *m_appBar;
    SettingSwitchRow *m_deviceTextSize = nullptr;
    SettingSwitchRow *m_boldText = nullptr;
    SettingSwitchRow *m_highContrast = nullptr;
    SettingSwitchRow *m_reduceMotion = nullptr;
    QSlider *m_slider = nullptr;
    KitText *m_percent = nullptr;
    KitText *m_preview = nullptr;
    VornaTextButton *m_reset = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
