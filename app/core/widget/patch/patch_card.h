#pragma once

#include "core/patch/patch_updater_service.h"

#include <QWidget>

#include <functional>

namespace vorna {

struct VornaTheme;

class KitPressable;
class KitText;

// The card that tells of a code patch: downloading (with an indeterminate bar) or ready
// (with a dismiss control); there is no restart button, the hint says to reopen Vorna.
class PatchCard final : public QWidget
{
    Q_OBJECT

public:
    PatchCard(PatchUpdateState state, std::function<void()> onDismiss, QWidget *parent = nullptr);
    ~PatchCard() override;

    PatchUpdateState state() const { return m_state; }
    KitPressable *dismissButton() const { return m_dismiss; }
    bool showsProgress() const { return m_state == PatchUpdateState::downloading; }
    QString title() const;
    // The icon's and the progress bar's colour: the brand, readable on its tint behind them.
    static QColor markColor(const VornaTheme &theme);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void readTexts();
    void layoutTexts(int width);
    int textWidth(int width) const;
    void tick();

    PatchUpdateState m_state;
    KitText *m_title;
    KitText *m_hint;
    KitPressable *m_dismiss = nullptr;
    qint64 m_startMs = 0;
    quint64 m_frameTimer = 0;
};

}  // namespace vorna
