#!/usr/bin/env python3
"""Makes the browser program one self-contained page: the runtime's script (PAGE.js) goes
inline in place of the tag that loads it, and the WebAssembly (PAGE.wasm), deflated in a
zlib stream and in base64, into the page's empty element
<script type="application/octet-stream" id="umbrograf-wasm"> — text the browser reads
without parsing it as JavaScript — with its size in bytes as data-bytes. Both files are
removed afterwards, so that nothing can quietly load them beside the page. TOWNS, the packed
town table, goes the same way into <script type="application/octet-stream" id="umbrograf-towns">.
The page comes out in ASCII alone, its other letters written as character references (in
scripts as \\u escapes): the browser then reads its megabyte of text without decoding UTF-8.
Usage: web_one_file.py PAGE.html [TOWNS]"""
import base64
import os
import re
import sys
import zlib


def packed_element(html, element_id, data, page):
    """The empty element of this id filled with the data deflated and in base64."""
    element = '<script type="application/octet-stream" id="%s"></script>' % element_id
    if html.count(element) != 1:
        sys.exit("%s: expected %s once, found it %d times" % (page, element, html.count(element)))
    packed = base64.b64encode(zlib.compress(data, 9)).decode("ascii")
    return html.replace(element, element.replace("><", ' data-bytes="%d">%s<' % (len(data), packed)))


def ascii_only(html):
    """The page with every letter beyond ASCII written out: \\u escapes inside scripts (where
    such letters stand only in strings, regular expressions and comments), character
    references elsewhere; styles must be ASCII already."""
    def escaped_script(text):
        out = []
        for c in text:
            if ord(c) < 0x80:
                out.append(c)
            else:
                units = c.encode("utf-16-le")
                out.extend("\\u%04x" % int.from_bytes(units[i:i + 2], "little") for i in range(0, len(units), 2))
        return "".join(out)
    pieces = re.split(r"(<script\b[^>]*>.*?</script>|<style\b[^>]*>.*?</style>)", html, flags=re.S | re.I)
    for i, piece in enumerate(pieces):
        if i % 2 == 1 and piece.lower().startswith("<style"):
            if not piece.isascii():
                sys.exit("a style holds a letter beyond ASCII")
        elif i % 2 == 1:
            pieces[i] = escaped_script(piece)
        else:
            pieces[i] = "".join(c if ord(c) < 0x80 else "&#%d;" % ord(c) for c in piece)
    return "".join(pieces)


def main():
    page = sys.argv[1]
    stem = os.path.splitext(page)[0]
    script_file, wasm_file = stem + ".js", stem + ".wasm"
    with open(page, encoding="utf-8") as f:
        html = f.read()
    with open(script_file, encoding="utf-8") as f:
        script = f.read()
    with open(wasm_file, "rb") as f:
        wasm = f.read()

    loader = '<script async type="text/javascript" src="%s"></script>' % os.path.basename(script_file)
    if html.count(loader) != 1:
        sys.exit("%s: expected %s once, found it %d times" % (page, loader, html.count(loader)))
    if "</script" in script.lower():
        sys.exit("%s: the script holds '</script' and cannot go inline" % script_file)
    html = packed_element(html, "umbrograf-wasm", wasm, page)
    if len(sys.argv) > 2:
        with open(sys.argv[2], "rb") as f:
            html = packed_element(html, "umbrograf-towns", f.read(), page)
    html = ascii_only(html.replace(loader, "<script>\n" + script + "\n</script>"))

    temporary = page + ".tmp"
    with open(temporary, "w", encoding="utf-8", newline="\n") as f:
        f.write(html)
    os.replace(temporary, page)
    os.remove(script_file)
    os.remove(wasm_file)


if __name__ == "__main__":
    main()
