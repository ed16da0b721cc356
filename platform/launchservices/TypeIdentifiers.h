#pragma once

// Launch Services stand-in: the uniform type identifier of a file ("public.jpeg").

#include <QString>

// The identifier of the file's type as detected from its name and contents: the picture
// formats, PDF, Illustrator (also an ".ai" file whose contents are PDF) and "public.folder"
// have their own, any other file is "public.data". Empty when the path does not exist.
QString LSCopyTypeIdentifierForPath(const QString& path);
