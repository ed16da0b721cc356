#!/usr/bin/env bash
# Makes the picture files of the example documents in examples/pictures. Run once by hand; the
# outputs are committed, so building and testing need none of these tools.
# Needs the Debian packages imagemagick, exiv2, ghostscript, build-essential, liblcms2-dev.
# The documents record each file's size: after running this, update "size" in the .indd files.
set -euo pipefail
cd "$(dirname "$0")"
out=pictures
mkdir -p "$out" "$out/media"
font=DejaVu-Sans
bold=DejaVu-Sans-Bold
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# An sRGB profile of our own, so the embedded profile has a name of its own and no third-party
# notice.
cat > "$work/profile.c" <<'C'
#include <lcms2.h>
int main(int argc, char** argv)
{
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsMLU* description = cmsMLUalloc(NULL, 1);
    cmsMLU* copyright = cmsMLUalloc(NULL, 1);
    cmsMLUsetASCII(description, "en", "US", "Orvella Example RGB");
    cmsMLUsetASCII(copyright, "en", "US", "No copyright, use freely");
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsWriteTag(profile, cmsSigCopyrightTag, copyright);
    return argc == 2 && cmsSaveProfileToFile(profile, argv[1]) ? 0 : 1;
}
C
cc -o "$work/profile" "$work/profile.c" -llcms2
srgb=$work/example-rgb.icc
"$work/profile" "$srgb"

# A synthetic scene: sky gradient, sea, a sun and a caption. $1 width, $2 height,
# $3 sky colours, $4 caption, $5 output.
scene() {
  local w=$1 h=$2
  convert -size "${w}x${h}" "gradient:$3" \
    -fill '#1d4e89' -draw "rectangle 0,$((h * 62 / 100)) $w,$h" \
    -fill '#f6c945' -draw "circle $((w * 3 / 4)),$((h * 3 / 10)) $((w * 82 / 100)),$((h * 3 / 10))" \
    -font "$bold" -pointsize 22 -fill white -gravity south -annotate +0+12 "$4" "$5"
}

# Camera data as a camera writes it. $1 file, $2 model, $3 focal length mm, $4 ISO,
# $5 exposure (rational), $6 date.
camera() {
  exiv2 -q \
    -M"set Exif.Image.Make Ascii Lumeno Optics" \
    -M"set Exif.Image.Model Ascii $2" \
    -M"set Exif.Photo.FocalLength Rational $3/1" \
    -M"set Exif.Photo.ISOSpeedRatings Short $4" \
    -M"set Exif.Photo.ExposureTime Rational $5" \
    -M"set Exif.Photo.FNumber Rational 56/10" \
    -M"set Exif.Photo.DateTimeOriginal Ascii $6" \
    mo "$1"
}

# JPEG with camera data and keywords.
scene 480 320 '#8ec5fc-#e0c3fc' 'Harbour' "$work/scene.png"
convert "$work/scene.png" -strip -quality 72 "$out/harbour.jpg"
camera "$out/harbour.jpg" 'K-20' 35 200 1/250 '2023:06:02 09:14:05'
exiv2 -q -M"add Iptc.Application2.Keywords String harbour" \
  -M"add Iptc.Application2.Keywords String boats" mo "$out/harbour.jpg"

# JPEG with an embedded ICC profile (the one left out of date in the example).
scene 400 300 '#a8e063-#56ab2f' 'Forest' "$work/scene.png"
convert "$work/scene.png" -strip -profile "$srgb" -quality 72 "$out/forest.jpg"
camera "$out/forest.jpg" 'K-20' 50 400 1/125 '2023:06:03 16:40:12'

# JPEG (the one missing in the example).
scene 360 240 '#f7971e-#ffd200' 'Boats' "$work/scene.png"
convert "$work/scene.png" -strip -quality 72 "$out/boats.jpg"
camera "$out/boats.jpg" 'K-7 Mini' 18 100 1/500 '2023:06:04 11:02:47'

# Uncompressed RGB TIFF with camera data.
scene 240 180 '#c9d6ff-#e2e2e2' 'Poster' "$work/scene.png"
convert "$work/scene.png" -strip -alpha off -depth 8 -compress None "$out/poster.tif"
camera "$out/poster.tif" 'K-20' 85 800 1/60 '2023:06:05 19:21:30'

# LZW-compressed CMYK TIFF.
convert -size 300x200 'gradient:#ffffff-#d9e7cb' -font "$bold" -pointsize 20 -fill '#2e5d34' \
  -draw 'polyline 20,180 80,60 140,120 200,40 280,160' -gravity center -annotate +0+0 'Map' \
  -strip -depth 8 -colorspace CMYK -compress LZW "$out/map-lzw.tif"

# PNGs: a logo with transparency and a stamp.
convert -size 256x128 xc:none -fill '#1d4e89' -draw 'roundrectangle 4,4 251,123 24,24' \
  -font "$bold" -pointsize 40 -fill white -gravity center -annotate +0+0 'ORVELLA' \
  -strip -depth 8 -define png:exclude-chunks=date,time "$out/logo.png"
convert -size 128x128 xc:'#fff4e0' -fill none -stroke '#b03a2e' -strokewidth 6 \
  -draw 'circle 64,64 64,10' -font "$font" -stroke none -fill '#b03a2e' -pointsize 22 \
  -gravity center -annotate +0+0 'PAID' \
  -strip -depth 8 -define png:exclude-chunks=date,time "$out/stamp.png"

# GIF.
convert -size 64x64 'radial-gradient:#ffe259-#ffa751' -strip "$out/icon.gif"

# Layered Photoshop file.
convert -size 200x200 'pattern:checkerboard' -fill '#7b4397' -colorize 40 -strip -depth 8 -compress RLE "$out/texture.psd"

# Vector EPS with document fonts and custom colours in its structuring comments.
cat > "$out/badge.eps" <<'PS'
%!PS-Adobe-3.0 EPSF-3.0
%%Creator: Orvella example pictures
%%Title: badge.eps
%%BoundingBox: 0 0 216 144
%%HiResBoundingBox: 0.000 0.000 216.000 144.000
%%LanguageLevel: 2
%%DocumentFonts: Helvetica-Bold
%%+ Times-Roman
%%DocumentCustomColors: (Harbour Blue)
%%+ (Signal Red)
%%CMYKCustomColor: 1 0.4 0 0.2 (Harbour Blue)
%%+ 0 0.9 0.9 0 (Signal Red)
%%DocumentProcessColors: Black
%%EndComments
/harbourBlue [/Separation (Harbour Blue) /DeviceCMYK
  { dup 0.4 mul 1 index 0 mul 2 index 0.2 mul }] def
/signalRed [/Separation (Signal Red) /DeviceCMYK
  { 0 exch dup 0.9 mul exch 0.9 mul 0 }] def
gsave
harbourBlue setcolorspace 1 setcolor
8 8 200 128 rectfill
signalRed setcolorspace 1 setcolor
8 8 200 18 rectfill
0 setgray 1 1 1 setrgbcolor
/Helvetica-Bold findfont 30 scalefont setfont
28 76 moveto (HARBOUR) show
/Times-Roman findfont 14 scalefont setfont
48 50 moveto (festival edition) show
grestore
showpage
%%EOF
PS

# Raster EPS whose image-data comment gives its pixels (96 x 64 in 46 x 31 points, 150 dpi).
{
  cat <<'PS'
%!PS-Adobe-3.0 EPSF-3.0
%%Creator: Orvella example pictures
%%Title: photo.eps
%%BoundingBox: 0 0 46 31
%%EndComments
%ImageData: 96 64 8 3 0 96 2 "beginimage"
gsave
46 31 scale
/line 288 string def
96 64 8 [96 0 0 -64 0 64] { currentfile line readhexstring pop } false 3 colorimage
PS
  convert -size 96x64 'gradient:#ff9966-#ff5e62' -depth 8 rgb:- | od -An -v -tx1 | tr -d ' \n' \
    | fold -w 96
  printf '\ngrestore\nshowpage\n%%%%EOF\n'
} > "$out/photo.eps"

# PDF of one 288 x 216 point page, written without object streams so its media box is readable.
cat > "$work/page.ps" <<'PS'
<< /PageSize [288 216] >> setpagedevice
0.95 0.93 0.88 setrgbcolor 0 0 288 216 rectfill
0.11 0.31 0.54 setrgbcolor 16 140 256 60 rectfill
1 setgray /Helvetica-Bold findfont 28 scalefont setfont 32 158 moveto (Brochure) show
0.2 setgray /Times-Roman findfont 14 scalefont setfont
32 100 moveto (Summer programme of the harbour) show
32 80 moveto (festival, with maps and timetables.) show
showpage
PS
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -dCompatibilityLevel=1.4 \
  -sOutputFile="$out/brochure.pdf" "$work/page.ps"

# A stand-in movie: the file-type box that starts an MPEG-4 file.
printf '\x00\x00\x00\x18ftypmp42\x00\x00\x00\x00mp42isom\x00\x00\x00\x08free' > "$out/media/clip.mp4"

ls -l "$out" "$out/media"
