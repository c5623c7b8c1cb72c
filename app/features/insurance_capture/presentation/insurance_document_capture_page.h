#pragma once

#include "features/insurance_capture/api/insurance_document_capture_args.h"

#include "core/bloc/subscription.h"
#include "core/openers/picture_picker.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

namespace vorna {

class AppBarButton;
class ButtonPair;
class CusButton;
class DocumentPictureBox;
class InsuranceDocumentCubit;
class KitText;
class VornaAppBar;

// Takes a picture of a paper document from a file, uploads it through the app's one
// InsuranceDocumentCubit and closes with the document id as a QString; the close button
// closes it with nothing. The page follows only the uploads that run while it is shown: a
// finished earlier upload does not close it, one still running closes it when it ends.
// Fixed maroon-and-gold colours on black, whatever the palette.
class InsuranceDocumentCapturePage final : public QWidget
{
    Q_OBJECT

public:
    // The picture is scaled to fit kPictureSide by kPictureSide and sent as a JPEG of
    // kPictureQuality.
    static constexpr int kPictureSide = 2000;
    static constexpr int kPictureQuality = 85;

    InsuranceDocumentCapturePage(InsuranceDocumentCaptureArgs args, QWidget *parent);
    const InsuranceDocumentCaptureArgs &args() const { return m_args; }
    ~InsuranceDocumentCapturePage() override;

    bool hasPicture() const { return m_picture.has_value(); }
    AppBarButton *closeButton() const { return m_close; }
    CusButton *chooseButton() const { return m_choose; }
    CusButton *retakeButton() const { return m_retake; }
    CusButton *usePhotoButton() const { return m_use; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> chooseFile();
    QCoro::Task<void> retake();
    void confirm();
    void react();
    void readTexts();
    void refresh();

    InsuranceDocumentCaptureArgs m_args;
    InsuranceDocumentCubit &m_cubit;
    std::optional<PickedPicture> m_picture;
    VornaAppBar *m_bar;
    AppBarButton *m_close;
    QWidget *m_placeholder;
    KitText *m_placeholderText;
    DocumentPictureBox *m_pictureBox;
    KitText *m_hint;
    CusButton *m_choose;
    CusButton *m_retake;
    CusButton *m_use;
    // Retake and Use: shown once a picture is chosen.
    ButtonPair *m_actions;
    Subscription m_subscription;
};

}  // namespace vorna
