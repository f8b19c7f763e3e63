#!/usr/bin/env bash
# Writes the photo fixtures of the acceptance suite into this folder: a few
# landscape and portrait JPEGs, one whose Exif orientation turns it upright,
# one CMYK JPEG and one 16-bit PNG. Run once by hand (it needs ImageMagick and
# exiv2); the files are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"

# A picture with a colour of its own and a few shapes, so that renders of
# pages show which photo stands where.
photo() { # name width height top-colour bottom-colour
  /usr/bin/convert -size "$2x$3" "gradient:$4-$5" \
    -fill white -draw "circle $(($2/3)),$(($3/3)) $(($2/3+$2/8)),$(($3/3))" \
    -fill black -draw "rectangle $(($2/2)),$(($3/2)) $(($2*4/5)),$(($3*4/5))" \
    -quality 85 "$1"
}

photo land-1.jpg 1200 900 '#d04020' '#f0c040'
photo land-2.jpg 1200 800 '#2060c0' '#80e0f0'
photo land-3.jpg 1000 750 '#208040' '#c0f080'
photo port-1.jpg 900 1200 '#802080' '#f0a0e0'
photo port-2.jpg 750 1000 '#404040' '#e0e0e0'

# Stored as landscape, shown upright: orientation 6 turns it a quarter clockwise.
photo exif-6.jpg 1200 900 '#c08020' '#2040a0'
exiv2 -q -M'set Exif.Image.Orientation Short 6' exif-6.jpg

/usr/bin/convert -size 1000x750 'gradient:#00a0a0-#a000a0' -colorspace CMYK -quality 85 cmyk.jpg
/usr/bin/convert -size 800x600 'gradient:#ff8000-#0080ff' -depth 16 PNG48:deep-16.png
