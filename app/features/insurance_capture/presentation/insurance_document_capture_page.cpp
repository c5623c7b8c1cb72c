/*
 * Runs the capture screen as two views, switched by whether m_picture holds a value: a hint with a
 * choose button, or the picture with retake and use. Choosing fills m_picture, confirm hands its
 * path to the cubit, and the cubit's state changes come back through react, which closes the page
 * with the id or shows an error. refresh derives the visible widgets and the button states from
 * m_picture and the cubit, so it has to run after either of them changes.
 */
#include "insurance_document_capture_page.h"

#include "document_picture_box.h"

#include "features/insurance_capture/presentation/insurance_document_cubit.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/button_pair.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/text/cus_text_style.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "features/insurance_capture/api/insurance_capture_routes.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kCaptureIconSize = 48;
constexpr int kCaptureHintSize = 14;

// The document type for which readTexts picks the insurance hint; another type gets the claim
// proof text.
const QString kBeemaDocType = QStringLiteral("beema");

}  // namespace

InsuranceDocumentCapturePage::InsuranceDocumentCapturePage(InsuranceDocumentCaptureArgs args,
                                                           QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_cubit(read<InsuranceDocumentCubit>(parent))
{
    provideCameraLook(this);

    // The title is empty for now: readTexts sets it at the end of the constructor, when the
    // widgets it writes to exist.
    m_bar = new VornaAppBar(QString());
    m_close = new AppBarButton({.name = QStringLiteral("close")}, [this] {
        if (auto *navigator = VornaNavigator::of(this))
            navigator->pop();
    });
    m_bar->addAction(m_close);

    auto *middle = new QWidget;
    auto *middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(Spacing::s24, Spacing::s24, Spacing::s24, Spacing::s24);
    m_placeholder = new QWidget;
    auto *placeholderLayout = new QVBoxLayout(m_placeholder);
    placeholderLayout->setContentsMargins(0, 0, 0, 0);
    placeholderLayout->setSpacing(Spacing::s16);
    // This stretch and the equal one below the text keep the glyph and the hint in the middle
    // while there is height to spare.
    placeholderLayout->addStretch(1);
    placeholderLayout->addWidget(new KitGlyph({.name = QStringLiteral("description")},
                                              kCaptureIconSize, ColorRole::textPrimary),
                                 0, Qt::AlignHCenter);
    m_placeholderText =
        new KitText({.style = TextLook{TextStyleName::mdRegular, ColorRole::textPrimary},
                     .alignment = Qt::AlignHCenter});
    placeholderLayout->addWidget(m_placeholderText);
    placeholderLayout->addStretch(1);
    // At a large text size on a short window the hint scrolls rather than being cut.
    auto *placeholderArea = new QScrollArea;
    placeholderArea->setWidgetResizable(true);
    placeholderArea->setFrameShape(QFrame::NoFrame);
    placeholderArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    placeholderArea->viewport()->setAutoFillBackground(false);
    placeholderArea->setWidget(m_placeholder);
    // setWidget turns automatic filling on for the widget it takes, so this has to come after it;
    // otherwise the placeholder would paint its own ground.
    m_placeholder->setAutoFillBackground(false);
    middleLayout->addWidget(placeholderArea, 1);
    m_pictureBox = new DocumentPictureBox;
    // The same stretch as the placeholder's area, but refresh shows just one of the two, and that
    // one gets the whole height.
    middleLayout->addWidget(m_pictureBox, 1);

    auto *panel = new QWidget;
    panel->setAutoFillBackground(true);
    QPalette panelPalette = panel->palette();
    panelPalette.setColor(QPalette::Window, AppTheme::cameraLook().vornaTheme->surface);
    panel->setPalette(panelPalette);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    panelLayout->setSpacing(Spacing::s16);
    m_hint = new KitText({.style =
                              [](const VornaTheme &theme) {
                                  TextStyle style = smRegular(theme.textPrimary);
                                  style.size = kCaptureHintSize;
                                  return style;
                              },
                          .alignment = Qt::AlignHCenter});
    panelLayout->addWidget(m_hint);
    // No label is given here: refresh fills in the labels of all three buttons, and does so again
    // when the language changes.
    m_choose = new CusButton({.glyph = {.name = QStringLiteral("upload")},
                              .onPressed = [this] { launch(chooseFile()); }});
    panelLayout->addWidget(m_choose);
    m_retake = new CusButton({.variant = CusButtonVariant::secondary,
                              .outlined = true,
                              .onPressed = [this] { launch(retake()); }});
    m_use = new CusButton({.onPressed = [this] { confirm(); }});
    m_actions = new ButtonPair(m_retake, m_use);
    panelLayout->addWidget(m_actions);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.appBar = m_bar,
                                         .body = middle,
                                         .backgroundColor = ColorRole::black,
                                         .bottomBar = panel}));

    // Only what the holder does from now on: an upload that ended before is not this page's.
    m_subscription = m_cubit.listen([this](const InsuranceDocumentState &) { react(); });
    readTexts();
    refresh();
}

InsuranceDocumentCapturePage::~InsuranceDocumentCapturePage() = default;

// A language change relabels the page in place; the chosen picture and a running upload are left
// alone.
void InsuranceDocumentCapturePage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_hint)
        readTexts();
    QWidget::changeEvent(event);
}

// Sets the texts that depend on neither the picture nor an upload, then leaves the button labels
// to refresh. A title passed in the arguments wins over the translated one and so stays the same
// in every language.
void InsuranceDocumentCapturePage::readTexts()
{
    m_bar->setTitle(m_args.title.value_or(l10n::attachInsuranceDocument(this)));
    m_close->setToolTip(l10n::close(this));
    m_close->setAccessibleName(l10n::close(this));
    m_placeholderText->setText(l10n::insuranceDocumentChooseFileHint(this));
    m_hint->setText(m_args.docType == kBeemaDocType ? l10n::insuranceDocumentCaptureHint(this)
                                                    : l10n::claimProofSub(this));
    refresh();
}

// Sets everything outright from the current state and remembers nothing, so repeated calls give
// the same result.
void InsuranceDocumentCapturePage::refresh()
{
    const bool uploading = m_cubit.isUploading();
    const bool chosen = m_picture.has_value();
    m_close->setEnabled(!uploading);
    // setWidget made the placeholder a child of the scroll area's viewport, so the parent's parent
    // is the scroll area, the widget to hide. Another layer in between would make this reach the
    // wrong one.
    m_placeholder->parentWidget()->parentWidget()->setVisible(!chosen);
    m_pictureBox->setVisible(chosen);
    m_choose->setVisible(!chosen);
    m_actions->setVisible(chosen);

    // The arguments are copied, changed and set back as a whole, so the glyph, the variant and
    // onPressed from the constructor are kept.
    CusButton::Args choose = m_choose->args();
    choose.label = l10n::insuranceDocumentChooseFile(this);
    choose.disabled = uploading;
    m_choose->setArgs(std::move(choose));
    CusButton::Args again = m_retake->args();
    again.label = l10n::retake(this);
    again.disabled = uploading;
    m_retake->setArgs(std::move(again));
    CusButton::Args use = m_use->args();
    use.label = l10n::usePhoto(this);
    use.disabled = uploading;
    // Uploads are started with this button, so it alone shows as busy while the other two are just
    // disabled.
    use.busy = uploading;
    m_use->setArgs(std::move(use));
}

// Runs on the cubit's state changes. Success closes the page; an error shows a message and lets
// refresh enable the buttons again. m_picture is kept, so the same picture can be sent once more.
void InsuranceDocumentCapturePage::react()
{
    const InsuranceDocumentState &state = m_cubit.state();
    if (const auto *uploaded = state.as<InsuranceDocumentUploaded>()) {
        if (auto *navigator = VornaNavigator::of(this))
            navigator->pop(kInsuranceDocumentCaptureRoute, uploaded->documentId);
        return;
    }
    if (state.is<InsuranceDocumentError>())
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
    refresh();
}

// The pick ends in one of three ways, tested in this order: a problem to show, no picture at all,
// or a picture to take over.
QCoro::Task<void> InsuranceDocumentCapturePage::chooseFile()
{
    const Owner owner(this);
    PicturePick pick = co_await owner.call(pickPicture(this, kPictureSide, kPictureQuality));
    // A cancelled dialog keeps an earlier choice, and so does a file that is no picture.
    if (pick.problem) {
        co_return showSnack(this,
                            *pick.problem == PictureProblem::tooLarge
                                ? l10n::avatarTooLargeMsg(this)
                                : l10n::avatarInvalidTypeMsg(this),
                            SnackType::error);
    }
    if (!pick.picture)
        co_return;
    // The picture is moved out of pick, so the preview is read through m_picture from here on. The
    // path stays there for confirm.
    m_picture = std::move(pick.picture);
    m_pictureBox->setPicture(m_picture->preview);
    refresh();
}

QCoro::Task<void> InsuranceDocumentCapturePage::retake()
{
    // Cleared before the dialog opens, so cancelling it leaves the page at the hint with nothing
    // to use.
    m_picture.reset();
    m_pictureBox->setPicture({});
    refresh();
    co_await chooseFile();
}

void InsuranceDocumentCapturePage::confirm()
{
    // The cubit is shared by the capture pages, so an upload this page did not start may be
    // running; no second one is begun beside it.
    if (!m_picture || m_cubit.isUploading())
        return;
    launch(m_cubit.upload(m_picture->path(), m_args.docType));
}

}  // namespace vorna
