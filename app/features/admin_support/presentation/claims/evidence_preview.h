#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QImage>

#include <functional>
#include <optional>

class QGraphicsView;
class QStackedLayout;

namespace vorna {

class CusButton;
class KitText;

// A claim document as a modal sheet: its type and a close button over the document, read
// once each time the sheet opens. An image shows in a view that pans (drag) and zooms (Ctrl
// and the wheel, or + and -); anything else, or an image too large to decode, says it can't be
// shown here and offers Save…, which writes the bytes unchanged under fileName and offers the
// file to the save dialog.
class EvidencePreview final : public VornaSheetBody
{
    Q_OBJECT

public:
    // Larger files, or pictures of more pixels a side, are not decoded.
    static constexpr qint64 kMaxImageBytes = 25LL * 1024 * 1024;
    static constexpr int kMaxImageSide = 8192;

    using Download = std::function<QCoro::Task<QByteArray>()>;
    using FileName = std::function<QString(const QByteArray &bytes)>;

    EvidencePreview(QString title, Download download, FileName fileName,
                    std::function<void()> onClose, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool showsCantPreview() const;
    bool showsImage() const;
    // Null while the download runs, failed or gave an image.
    CusButton *saveButton() const { return m_save; }
    QGraphicsView *imageView() const { return m_image; }
    // The file Save… wrote last, for the save dialog.
    const QString &savedFile() const { return m_savedFile; }

    // Decodes bytes as a picture within the caps; none for anything else.
    static std::optional<QImage> decodeImage(const QByteArray &bytes);

    static QCoro::Task<void> open(QWidget *context, QString title, Download download,
                                  FileName fileName);

private:
    QCoro::Task<void> load();
    QCoro::Task<void> save();

    Download m_download;
    FileName m_fileName;
    QStackedLayout *m_stack;
    QGraphicsView *m_image = nullptr;
    KitText *m_cant = nullptr;
    CusButton *m_save = nullptr;
    QWidget *m_cantPage;
    QByteArray m_bytes;
    QString m_savedFile;
    bool m_loading = true;
};

}  // namespace vorna
