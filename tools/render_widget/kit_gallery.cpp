#include "kit_gallery.h"

#include "core/frame/flow_row.h"
#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/buttons/vorna_pill_switch.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/cus_text_form.h"
#include "frame_gallery.h"
#include "otp_gallery_section.h"
#include "sheet_gallery.h"
#include "themed.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vorna::render {

GalleryTexts GalleryTexts::of(const QString &language)
{
    if (language == QLatin1String("ne")) {
        return {
            .language = language,
            .title = QStringLiteral("किट ग्यालेरी"),
            .buttons = QStringLiteral("बटनहरू"),
            .order = QStringLiteral("अर्डर गर्नुहोस्"),
            .cancel = QStringLiteral("रद्द गर्नुहोस्"),
            .save = QStringLiteral("सुरक्षित गर्नुहोस्"),
            .busy = QStringLiteral("पठाउँदै"),
            .addStock = QStringLiteral("स्टक थप्नुहोस्"),
            .filter = QStringLiteral("फिल्टर"),
            .fields = QStringLiteral("फारमहरू"),
            .nameLbl = QStringLiteral("पूरा नाम"),
            .nameHint = QStringLiteral("तपाईंको नाम लेख्नुहोस्"),
            .phoneLbl = QStringLiteral("फोन नम्बर"),
            .phoneError = QStringLiteral("मान्य फोन नम्बर लेख्नुहोस्"),
            .noteHint = QStringLiteral("डेलिभरीका लागि टिप्पणी"),
            .chips = QStringLiteral("चिपहरू"),
            .all = QStringLiteral("सबै"),
            .pending = QStringLiteral("बाँकी"),
            .delivered = QStringLiteral("डेलिभर भयो"),
            .cancelled = QStringLiteral("रद्द भयो"),
            .switches = QStringLiteral("स्विचहरू"),
            .snacks = QStringLiteral("सन्देशहरू"),
            .errorMsg = QStringLiteral("सर्भरसँग जोडिन सकिएन। फेरि प्रयास गर्नुहोस्।"),
            .successMsg = QStringLiteral("अर्डर सफलतापूर्वक राखियो"),
            .warningMsg = QStringLiteral("स्थान अनुमति अस्वीकार गरियो"),
            .infoMsg = QStringLiteral("नयाँ संस्करण उपलब्ध छ"),
            .retry = QStringLiteral("फेरि"),
            .states = QStringLiteral("अवस्थाहरू"),
            .emptyTitle = QStringLiteral("अहिलेसम्म कुनै अर्डर छैन"),
            .emptyBody = QStringLiteral("नयाँ अर्डर यहाँ देखिनेछ।"),
            .errorTitle = QStringLiteral("केही गडबड भयो"),
            .sheets = QStringLiteral("सिटहरू"),
            .sections = QStringLiteral("समूह खण्डहरू"),
        };
    }
    return {
        .language = QStringLiteral("en"),
        .title = QStringLiteral("Kit gallery"),
        .buttons = QStringLiteral("Buttons"),
        .order = QStringLiteral("Place order"),
        .cancel = QStringLiteral("Cancel"),
        .save = QStringLiteral("Save changes"),
        .busy = QStringLiteral("Sending"),
        .addStock = QStringLiteral("Add stock"),
        .filter = QStringLiteral("Filter"),
        .fields = QStringLiteral("Fields"),
        .nameLbl = QStringLiteral("Full name"),
        .nameHint = QStringLiteral("Type your name"),
        .phoneLbl = QStringLiteral("Phone number"),
        .phoneError = QStringLiteral("Enter a valid phone number"),
        .noteHint = QStringLiteral("Note for the delivery"),
        .chips = QStringLiteral("Chips"),
        .all = QStringLiteral("All"),
        .pending = QStringLiteral("Pending"),
        .delivered = QStringLiteral("Delivered"),
        .cancelled = QStringLiteral("Cancelled"),
        .switches = QStringLiteral("Switches"),
        .snacks = QStringLiteral("Messages"),
        .errorMsg = QStringLiteral("Could not reach the server. Please try again."),
        .successMsg = QStringLiteral("Order placed successfully"),
        .warningMsg = QStringLiteral("Location permission was refused"),
        .infoMsg = QStringLiteral("A new version is available"),
        .retry = QStringLiteral("Retry"),
        .states = QStringLiteral("States"),
        .emptyTitle = QStringLiteral("No orders yet"),
        .emptyBody = QStringLiteral("New orders will show up here."),
        .errorTitle = QStringLiteral("Something went wrong"),
        .sheets = QStringLiteral("Sheets"),
        .sections = QStringLiteral("Grouped sections"),
    };
}

namespace {

QWidget *buttonsSection(const GalleryTexts &t)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    const auto noop = [] {};
    layout->addWidget(new CusButton({.label = t.order, .tooltip = t.order, .onPressed = noop}));
    layout->addWidget(
        new CusButton({.label = t.save, .tooltip = t.save, .outlined = true, .onPressed = noop}));
    layout->addWidget(new CusButton({.label = t.cancel,
                                     .tooltip = t.cancel,
                                     .variant = CusButtonVariant::secondary,
                                     .onPressed = noop}));
    layout->addWidget(new CusButton({.label = t.addStock,
                                     .tooltip = t.addStock,
                                     .icon = QStringLiteral("+"),
                                     .onPressed = noop}));
    layout->addWidget(new CusButton({.label = t.busy, .tooltip = t.busy, .busy = true}));
    layout->addWidget(new CusButton({.label = t.save, .tooltip = t.save, .disabled = true}));
    auto *row = new FlowRow;
    row->add(new CusButton({.label = t.filter,
                            .tooltip = t.filter,
                            .variant = CusButtonVariant::chipAction,
                            .onPressed = noop}));
    row->add(new CusButton({.label = t.order,
                            .tooltip = t.order,
                            .variant = CusButtonVariant::primary,
                            .onPressed = noop,
                            .color = ColorRole::brandMaroon}));
    layout->addWidget(row);
    return box;
}

QWidget *fieldsSection(const GalleryTexts &t)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *name = new CusTextForm(
        {.label = t.nameLbl, .hint = t.nameHint, .textColor = ColorRole::textPrimary});
    auto *phone =
        new CusTextForm({.label = t.phoneLbl,
                         .keyboardType = KeyboardType::phone,
                         .validator = [error = t.phoneError](const QString &) { return error; },
                         .prefixIcon = QStringLiteral("+977"),
                         .textColor = ColorRole::textPrimary});
    phone->setText(QStringLiteral("98"));
    phone->validate();
    auto *note =
        new CusTextForm({.hint = t.noteHint, .maxLines = 3, .textColor = ColorRole::textPrimary});
    auto *disabled = new CusTextForm(
        {.enabled = false, .label = t.nameLbl, .textColor = ColorRole::textPrimary});
    disabled->setText(QStringLiteral("Sita Sharma"));
    for (CusTextForm *field : {name, phone, note, disabled})
        layout->addWidget(field);
    return box;
}

QWidget *chipsSection(const GalleryTexts &t)
{
    auto *row = new FlowRow;
    row->add(new CusFilterChip(t.all, true, {}));
    row->add(new CusFilterChip(t.pending, false, {}));
    row->add(new CusFilterChip(t.delivered, false, {}));
    row->add(new CusFilterChip(t.cancelled, false, {}));
    return row;
}

QWidget *switchesSection()
{
    auto *row = new FlowRow(16);
    row->add(new CusAdaptiveSwitch(true, {}));
    row->add(new CusAdaptiveSwitch(false, {}));
    row->add(new CusAdaptiveSwitch(true, {}, true));
    row->add(new VornaPillSwitch(true, {}));
    row->add(new VornaPillSwitch(false, {}));
    return row;
}

QWidget *snacksSection(const GalleryTexts &t)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(
        new SnackPanel({.message = t.errorMsg, .type = SnackType::error, .closable = true}));
    layout->addWidget(new SnackPanel({.message = t.successMsg, .type = SnackType::success}));
    layout->addWidget(new SnackPanel({.message = t.warningMsg,
                                      .type = SnackType::warning,
                                      .actionLabel = t.retry,
                                      .onAction = [] {}}));
    layout->addWidget(new SnackPanel({.message = t.infoMsg, .type = SnackType::info}));
    return box;
}

QWidget *statesSection(const GalleryTexts &t)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new VornaStateCard({.kind = VornaStateKind::empty,
                                          .title = t.emptyTitle,
                                          .body = t.emptyBody,
                                          .actionLabel = t.order,
                                          .onAction = [] {}}));
    layout->addWidget(new VornaStateCard({.kind = VornaStateKind::error,
                                          .title = t.errorTitle,
                                          .body = t.errorMsg,
                                          .detail = QStringLiteral("networkError"),
                                          .actionLabel = t.retry,
                                          .onAction = [] {}}));
    return box;
}

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("galleryHeading"));
    return label;
}

}  // namespace

QWidget *buildKitWidget(const QString &name, const GalleryTexts &texts, const VornaTheme &theme)
{
    if (name == QLatin1String("buttons"))
        return buttonsSection(texts);
    if (name == QLatin1String("fields"))
        return fieldsSection(texts);
    if (name == QLatin1String("chips"))
        return chipsSection(texts);
    if (name == QLatin1String("switches"))
        return switchesSection();
    if (name == QLatin1String("snacks"))
        return snacksSection(texts);
    if (name == QLatin1String("states"))
        return statesSection(texts);
    if (name == QLatin1String("frame"))
        return buildFrameGallery(texts, theme);
    if (name == QLatin1String("otp"))
        return otpTimerSection(texts.language);
    return buildSheetGalleryWidget(name, texts.language);
}

QWidget *buildKitGallery(const GalleryTexts &texts, const VornaTheme &theme)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto *title = heading(texts.title);
    title->setObjectName(QStringLiteral("galleryTitle"));
    layout->addWidget(title);
    const std::pair<QString, QString> sections[] = {
        {texts.buttons, QStringLiteral("buttons")},   {texts.fields, QStringLiteral("fields")},
        {texts.chips, QStringLiteral("chips")},       {texts.switches, QStringLiteral("switches")},
        {texts.snacks, QStringLiteral("snacks")},     {texts.states, QStringLiteral("states")},
        {texts.sections, QStringLiteral("sections")}, {texts.sheets, QStringLiteral("sheets")},
    };
    for (const auto &[caption, name] : sections) {
        layout->addWidget(heading(caption));
        layout->addWidget(buildKitWidget(name, texts, theme));
    }
    layout->addWidget(heading(otpSectionCaption(texts.language)));
    layout->addWidget(otpTimerSection(texts.language));
    layout->addStretch(1);
    return page;
}

}  // namespace vorna::render
