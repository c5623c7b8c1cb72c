#pragma once

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

namespace vorna {

class AppBarButton;
class CusButton;
class IgnitingFlame;
class KitText;

// "/WalkInScanPage": reads a walk-in customer's code and opens the till for that customer,
// or opens it without a code when the phone is to be typed instead. Fixed maroon-and-gold
// colours on black.
//
// This build has no camera service: starting the camera ends in the error view with Retry
// and the scan button has no camera to take a picture with. A picture of the code chosen
// from the computer is read instead, off the UI thread; handleScannedCode is what a captured
// or chosen picture's decoded text goes through. "Enter phone number instead" opens the till
// without a code.
class WalkInScanPage final : public QWidget
{
    Q_OBJECT

public:
    explicit WalkInScanPage(QWidget *parent);
    ~WalkInScanPage() override;

    // The first code found in a picture (none when there was no code): a walk-in code opens
    // the till with it; a delivery QR or another code says what it is; no code says so.
    QCoro::Task<void> handleScannedCode(std::optional<QString> code);

    const std::optional<QString> &errorText() const { return m_errorText; }
    bool isReady() const { return m_ready; }
    bool isBusy() const { return m_busy; }
    CusButton *scanButton() const { return m_scan; }
    CusButton *retryButton() const { return m_retry; }
    CusButton *pictureButton() const { return m_picture; }
    CusButton *phoneButton() const { return m_phone; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> checkPermissionThenInit();
    void initCamera();
    QCoro::Task<void> openComposer(std::optional<QString> code);
    QCoro::Task<void> scanPicture();
    void setError(std::optional<QString> text);
    void readTexts();
    void refresh();

    bool m_ready = false;
    bool m_busy = false;
    std::optional<QString> m_errorText;
    AppBarButton *m_torch;
    QWidget *m_errorView;
    KitText *m_error;
    CusButton *m_retry;
    IgnitingFlame *m_flame;
    CusButton *m_scan;
    CusButton *m_picture;
    CusButton *m_phone;
};

}  // namespace vorna
