#pragma once

// Launch Services stand-in: the uniform type identifier of a file ("public.jpeg") and the
// preferred filename extension of its type.

#include <QString>

// The identifier of the file's type as detected from its name and contents: the picture
// formats, PDF, PostScript, Illustrator (also an ".ai" file whose contents are PDF) and
// "public.folder" have their own, a picture of another format is "public.image", any other
// file "public.data". Empty when the path does not exist.
QString LSCopyTypeIdentifierForPath(const QString& path);

// Whether the type is the other one or one of its kinds ("public.jpeg" conforms to
// "public.image" and "public.data", "com.adobe.encapsulated-postscript" to
// "com.adobe.postscript"); an identifier this system does not know conforms to itself only.
bool UTTypeConformsTo(const QString& identifier, const QString& conformsToIdentifier);

// The description of the type as the user reads it ("TIFF image"); empty for an abstract or
// unknown type.
QString UTTypeCopyDescription(const QString& identifier);

// The preferred extension of the file's type, without the dot: the identifier's own ("jpeg"
// for public.jpeg, "tiff" for public.tiff), else the first extension shared-mime-info gives
// the file's content type. Empty when nothing is at the path, for a folder, and for a type
// without extensions (bytes of no known kind).
QString StandardFileExtensionForPath(const QString& path);
