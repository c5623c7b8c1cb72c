#pragma once

#include <QString>
#include <QWidget>

namespace vorna {
struct VornaTheme;
}

namespace vorna::render {

// Fixture texts of the gallery in one language ("en" or "ne").
struct GalleryTexts
{
    QString language;
    QString title, buttons, order, cancel, save, busy, addStock, filter;
    QString fields, nameLbl, nameHint, phoneLbl, phoneError, noteHint;
    QString chips, all, pending, delivered, cancelled;
    QString switches, snacks, errorMsg, successMsg, warningMsg, infoMsg, retry;
    QString states, emptyTitle, emptyBody, errorTitle;
    QString sheets, sections;

    static GalleryTexts of(const QString &language);
};

// Builds a kit widget by name with fixture texts, for a page painted in theme (the
// screens pass text colours in); null for an unknown name.
QWidget *buildKitWidget(const QString &name, const GalleryTexts &texts, const VornaTheme &theme);

// A page that shows every kit widget in its states, in one column.
QWidget *buildKitGallery(const GalleryTexts &texts, const VornaTheme &theme);

}  // namespace vorna::render
