#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace rezori {

class Connection;
class PathMap;
struct TSavePath;

// The image sub-path of a new examination as the row stores it: a
// backslash, the number prefix, a backslash, the creation time as
// "yyyy\mm\dd\hhnnss" and a random integer 0..9998 directly after the
// seconds, e.g. "\cs\2026\12\13\0915021234". Windows form, so Windows and
// Linux stations share rows.
QString imageSubPath(const QString& prefix, const QDateTime& created, int random);

// A random integer 0..9998 for names and sub-paths.
int randomNameNumber();

// The image sub-path of an examination made at `created` that is not in
// use: a drawn sub-path that `taken` reports (a row stores it, or its folder
// exists) is drawn again, so two examinations made in the same second never
// share a folder. Throws Error(DuplicateKey) when every draw was taken.
QString freeImageSubPath(const QString& prefix, const QDateTime& created,
    const std::function<bool(const QString&)>& taken, const std::function<int()>& random = randomNameNumber);

// freeImageSubPath for this station: taken when a row of the database
// stores the sub-path or the station's image folder for it exists.
QString newImageSubPath(const Connection& main, const PathMap& paths, const TSavePath& roots, const QString& prefix,
    const QDateTime& created, const std::function<int()>& random = randomNameNumber);

// The local folder of a root (Windows form, from ServerImagePath) and a
// sub-path, through the path map; the sub-path never leaves the root.
QString examinationFolder(const PathMap& paths, const QString& root, const QString& subPath);

// The sub-path of a stored `imagepath`: values that start with the server
// image root are read with that root removed.
QString subPathOfStored(const QString& imagePath, const QString& serverRoot);

}  // namespace rezori
