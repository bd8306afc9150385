// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>

namespace klanglupe::packaging {

// The name by which the desktop knows the tool: its entry, metainfo and icon files are named so.
inline constexpr char AppId[] = "io.github.klanglupe.Klanglupe";
inline constexpr char ProgramName[] = "klanglupe";
inline constexpr std::array IconSizes{KLANGLUPE_ICON_SIZES};

// An install of the tool with prefix /usr under a root folder: "/" for the machine's own, or the
// staging folder (DESTDIR) of an install made for a package.
class InstalledTool {
public:
    explicit InstalledTool(QString root);

    // Every file the install puts in place, below the root ("usr/bin/klanglupe", ...), sorted.
    [[nodiscard]] static QStringList expectedFiles();

    [[nodiscard]] QString path(const QString& belowRoot) const;
    [[nodiscard]] QString program() const;
    [[nodiscard]] QString desktopEntry() const;
    [[nodiscard]] QString metainfo() const;
    [[nodiscard]] QString icon(int size) const;
    [[nodiscard]] QString copyright() const;
    // The gzipped manual page klanglupe(1); in the manual of a language ("de") when one is named.
    [[nodiscard]] QString manualPage(const QString& language = {}) const;

    // The value of `key` in a group of the installed entry, [Desktop Entry] unless another is
    // named; empty if absent.
    [[nodiscard]] QString
    desktopEntryValue(const QString& key,
                      const QString& group = QStringLiteral("Desktop Entry")) const;

private:
    QString root_;
};

// Each icon is a PNG of the size its hicolor folder names.
::testing::AssertionResult iconsFitTheirFolders(const InstalledTool& tool);
// The entry starts the installed program by name and shows the installed icon, and the metainfo
// launches that entry.
::testing::AssertionResult entryFitsTheInstall(const InstalledTool& tool);
// desktop-file-validate and appstreamcli validate --no-net find nothing to complain about.
::testing::AssertionResult desktopFilesValidate(const InstalledTool& tool);

} // namespace klanglupe::packaging
