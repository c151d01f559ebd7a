#!/usr/bin/env python3
"""Makes the browser program one self-contained page: the runtime's script (PAGE.js) goes
inline in place of the tag that loads it, and the WebAssembly (PAGE.wasm), deflated in a
zlib stream and in base64, into the page's empty element
<script type="application/octet-stream" id="umbrograf-wasm"> — text the browser reads
without parsing it as JavaScript — with its size in bytes as data-bytes. Both files are
removed afterwards, so that nothing can quietly load them beside the page.
Usage: web_one_file.py PAGE.html"""
import base64
import os
import sys
import zlib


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
    packed = base64.b64encode(zlib.compress(wasm, 9)).decode("ascii")

    loader = '<script async type="text/javascript" src="%s"></script>' % os.path.basename(script_file)
    element = '<script type="application/octet-stream" id="umbrograf-wasm"></script>'
    for what, count in ((loader, html.count(loader)), (element, html.count(element))):
        if count != 1:
            sys.exit("%s: expected %s once, found it %d times" % (page, what, count))
    if "</script" in script.lower():
        sys.exit("%s: the script holds '</script' and cannot go inline" % script_file)
    html = html.replace(element, element.replace("><", ' data-bytes="%d">%s<' % (len(wasm), packed)))
    html = html.replace(loader, "<script>\n" + script + "\n</script>")

    temporary = page + ".tmp"
    with open(temporary, "w", encoding="utf-8", newline="\n") as f:
        f.write(html)
    os.replace(temporary, page)
    os.remove(script_file)
    os.remove(wasm_file)


if __name__ == "__main__":
    main()
