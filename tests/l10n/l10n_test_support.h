/*
 * Gives the localization tests both sides of a comparison: widgets that carry the texts of one
 * locale, and the same texts read straight from the catalogue files. A catalogue is parsed at its
 * first lookup and then kept for the rest of the process.
 */
#pragma once

#include "l10n/app_localizations.h"
#include "l10n/localizations_scope.h"
#include "l10n/lookup_app_localizations.h"

#include <QLocale>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace vorna::test {

// A root widget holding the localizations of one locale, with a page under it.
struct LocalizedPage
{
    explicit LocalizedPage(const char *locale)
    {
        applyLocalizations(&root, lookupAppLocalizations(QLocale(QString::fromLatin1(locale))));
    }

    QWidget root;
    // The root deletes the page as its child. It must stay declared first, because the page is
    // built with its address.
    QWidget *page = new QWidget(&root);
};

inline nlohmann::ordered_json readJsonFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return nlohmann::ordered_json::parse(in);
}

// The "texts" object of the catalogue file of a locale.
inline const nlohmann::ordered_json &catalogueTexts(const std::string &locale)
{
    // Map nodes do not move when another locale is added, so references returned earlier stay
    // valid.
    static std::map<std::string, nlohmann::ordered_json> texts;
    auto it = texts.find(locale);
    if (it == texts.end()) {
        const auto file = readJsonFile(VORNA_L10N_DATA_DIR "/texts_" + locale + ".json");
        it = texts.emplace(locale, file.at("texts")).first;
    }
    return it->second;
}

// Throws for an unknown key, and also for an entry that is a list instead of a single text.
inline QString catalogueText(const std::string &locale, const std::string &key)
{
    return QString::fromStdString(catalogueTexts(locale).at(key).get<std::string>());
}

}  // namespace vorna::test
