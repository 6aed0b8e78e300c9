/*
 * Chooses a folder that only the current user can write to, names files in it, and moves finished
 * files to their final names. A caller asks for the usable folder first, has the file written
 * under a partial name there, then publishes it; the rename is what keeps half-written files from
 * being seen under a final name.
 */
#include "infrastructure/ffmpeg/private_temp_folder.h"

#include <filesystem>
#include <system_error>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvella {
namespace {

bool isPlainNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

#ifndef _WIN32
// A directory of ours that nobody else can write to, made private when new.
bool isPrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    ::mkdir(native.constData(), 0700);  // fails harmlessly when it exists
    struct stat info {};
    // lstat does not follow links, so a link at this path fails the directory test even when it
    // points to a directory.
    return ::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
#endif

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

}  // namespace

QString PrivateTempFolder::inTempFolder(const QString& name) {
    return QDir(QDir::tempPath()).filePath(name);
}

QString PrivateTempFolder::usable() const {
    // The parent folders are made here because mkdir creates one level only.
    QDir().mkpath(QFileInfo(path_).absolutePath());
#ifdef _WIN32
    return QDir().mkpath(path_) ? path_ : QString();
#else
    if (isPrivateFolder(path_)) {
        return path_;
    }
    const QString own = path_ + u'-' + QString::number(::getuid());
    return isPrivateFolder(own) ? own : QString();
#endif
}

QString PrivateTempFolder::fileName(const QString& key, const QString& extension) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray name;
    // The key "a/b" becomes "a%2Fb". A "%" is escaped too, as "%25", so two different keys cannot
    // give the same name.
    for (const char c : key.toUtf8()) {
        if (isPlainNameByte(c)) {
            name += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            name += '%';
            name += kHex[byte >> 4];
            name += kHex[byte & 0x0F];
        }
    }
    return QString::fromLatin1(name) + extension;
}

QString PrivateTempFolder::partialPath(const QString& folder, const QString& extension) {
    // The random id keeps two writers of the same target from sharing a partial file.
    return QDir(folder).filePath(QStringLiteral(".part-") +
                                 QUuid::createUuid().toString(QUuid::Id128) + extension);
}

bool PrivateTempFolder::publish(const QString& partial, const QString& target) const {
    std::error_code error;
    std::filesystem::rename(nativePath(partial), nativePath(target), error);
    if (error) {
        QFile::remove(partial);
        return false;
    }
    // The listener is optional and runs only after the rename, so the file it is told of is
    // already in place.
    if (published_) {
        published_(target);
    }
    return true;
}

}  // namespace orvella
