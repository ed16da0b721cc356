#pragma once

// Launch Services stand-in: the uniform type identifier of a file ("public.jpeg") and the
// preferred filename extension of its type.

#include <QString>

// The identifier of the file's type as detected from its name and contents: the picture
// formats, PDF, Illustrator (also an ".ai" file whose contents are PDF) and "public.folder"
// have their own, any other file is "public.data". Empty when the path does not exist.
QString LSCopyTypeIdentifierForPath(const QString& path);

// The preferred extension of the file's type, without the dot: the identifier's own ("jpeg"
// for public.jpeg, "tiff" for public.tiff), else the first extension shared-mime-info gives
// the file's content type. Empty when nothing is at the path, for a folder, and for a type
// without extensions (bytes of no known kind).
QString StandardFileExtensionForPath(const QString& path);
