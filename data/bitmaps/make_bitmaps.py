#!/usr/bin/env python3
"""Writes the project's own diagram bitmaps and cursors (simple PNG drawings)
and bitmaps.qrc. Ids follow the item-kind resource table of the device model."""
import os, struct, zlib

HERE = os.path.dirname(os.path.abspath(__file__))

def png(path, w, h, pixels):
    raw = b''.join(b'\x00' + bytes(c for px in row for c in px) for row in pixels)
    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)

def box(w, h, fill, border=(40, 40, 40, 255), glyph=None):
    px = [[fill for _ in range(w)] for _ in range(h)]
    for x in range(w):
        px[0][x] = px[h - 1][x] = border
    for y in range(h):
        px[y][0] = px[y][w - 1] = border
    if glyph == 'diag':
        for i in range(min(w, h)):
            px[i * h // min(w, h) if h > w else i][i * w // min(w, h) if w > h else i] = border
    elif glyph == 'cross':
        for x in range(w):
            px[h // 2][x] = border
        for y in range(h):
            px[y][w // 2] = border
    elif glyph == 'bars':
        for x in range(2, w - 2, 4):
            for y in range(2, h - 2):
                px[y][x] = border
    return px

OUTDOOR = {1, 42, 43} | set(range(2, 7)) | {40, 41, 46, 47} | set(range(55, 74)) | set(range(80, 81)) | set(range(85, 88)) \
    | set(range(94, 104)) | set(range(106, 115)) | set(range(120, 129)) | set(range(131, 145)) | set(range(146, 190)) \
    | set(range(193, 217)) | set(range(220, 256))
INDOOR = set(range(12, 23)) | {52, 53, 54, 77, 78, 81, 88, 90, 91, 104, 145, 217}

def diagram(kind):
    if kind in OUTDOOR:
        return 144, 70, (200, 225, 255, 255), 'diag'
    if kind in INDOOR:
        return 72, 16, (255, 240, 200, 255), 'bars'
    if kind == 7:
        return 14, 14, (90, 90, 90, 255), None
    if 8 <= kind <= 11:
        return 20, 20, (150, 150, 150, 255), 'cross'
    if kind == 23:
        return 12, 12, (230, 230, 230, 255), None
    if kind in (24, 25, 26, 89, 129):
        return 110, 30, (210, 255, 210, 255), 'bars'
    if kind == 44:
        return 72, 16, (220, 220, 255, 255), 'cross'
    if kind == 48:
        return 60, 26, (255, 220, 240, 255), 'bars'
    if 49 <= kind <= 51:
        return 24, 18, (120, 120, 120, 255), 'cross'
    return 32, 32, (235, 235, 235, 255), None

def main():
    ids = {}
    for kind in range(1, 256):
        if kind in (45, 117, 5, 42, 118, 75, 76):
            continue
        ids[1000 + kind] = diagram(kind)
    for i in range(1300, 1307):
        ids[i] = (32, 32, (225, 225, 245, 255), 'bars')
    for i in range(1600, 1610):
        ids[i] = (32, 32, (245, 235, 225, 255), 'cross')
    for k in (28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 83, 84, 93, 116, 119, 190, 192, 218, 219):
        ids[1700 + k] = (32, 32, (245, 245, 215, 255), 'diag')
    drag = [k for k in range(256) if (7 <= k <= 39) or k == 44 or (48 <= k <= 54) or (74 <= k <= 79) or (81 <= k <= 84)
            or (88 <= k <= 93) or k in (105, 115, 116, 118, 119, 129, 130, 145) or (190 <= k <= 192) or (217 <= k <= 219)]
    for k in drag:
        ids[2000 + k] = (32, 32, (255, 200, 200, 160), 'diag')
        ids[2300 + k] = (32, 32, (200, 255, 200, 160), 'cross')
    ids[185] = (11, 10, (80, 80, 80, 255), None)
    ids[247] = (11, 10, (60, 60, 60, 255), 'cross')
    for i, (w, h, fill, glyph) in sorted(ids.items()):
        png(os.path.join(HERE, f'{i}.png'), w, h, box(w, h, fill, glyph=glyph))
    with open(os.path.join(HERE, 'bitmaps.qrc'), 'w') as f:
        f.write('<!DOCTYPE RCC><RCC version="1.0">\n<qresource prefix="/bitmaps">\n')
        for i in sorted(ids):
            f.write(f'    <file>{i}.png</file>\n')
        f.write('</qresource>\n</RCC>\n')

if __name__ == '__main__':
    main()
