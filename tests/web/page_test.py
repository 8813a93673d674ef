#!/usr/bin/env python3
"""The page in Debian's headless chromium, driven as a person drives it: the
mouse on the menus and fields, the keys for what is typed; what the window
shows read from the browser's accessibility tree, as a screen reader reads it.

    page_test.py PAGE-FOLDER [--ratio R] [--lang xx-YY] [--shots FOLDER]

Fails (exit 1) on the first check that does not hold, saying which."""
import argparse
import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, PageServer  # noqa: E402

SHADOW = "document.getElementById('qt-shadow-container')?.shadowRoot"
A11Y = SHADOW + "?.querySelector('.qt-window-a11y-container')"

# The fields by the names a screen reader gives them: their labels.
Q = "Footing pressure in D: q(kPa) ="
B = "Footing side: B(m) ="
Z = "Deep of qz: z(m) ="
NZP = "Number z of points: Nzp ="
K = "Factor K: K = qz/q ="
QZ = "Soil pressure: qz(kN/m²) ="


# How each language writes a decimal sign and the digits 0 to 9.
WRITING = {
    "en-US": (".", "0123456789"),
    "de-DE": (",", "0123456789"),
    "ar-EG": ("\u066b", "\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669"),
}
# The marks that only set the direction of Arabic text.
DIRECTION_MARKS = dict.fromkeys(map(ord, "\u200e\u200f\u061c"))


def expected(B, z, q, language):
    """K and qz as the window writes them, from the published fitted formula:
    K = 1.002 - 1.33 exp(-(B/z)/1.379), at most 1; qz = K q, whole kPa."""
    k = min(1.0, 1.002 - 1.33 * math.exp(-(B / z) / 1.379))
    point, digits = WRITING[language]
    k_text = "1.00" if k == 1.0 else ("%.2f" % k).lstrip("0")
    qz_text = "%d" % round(k * q)
    write = lambda text: "".join(point if c == "." else digits[int(c)] for c in text)
    return write(k_text), write(qz_text)


class Window:
    def __init__(self, page):
        self.page = page

    def start(self, address):
        self.page.call("Runtime.enable")
        self.page.call("Page.navigate", url=address)
        try:
            self.page.wait_for(A11Y + "?.querySelector('button') != null", 90,
                               "the window and its screen reader switch")
        except AssertionError as failure:
            said = self.page.evaluate("document.getElementById('loading')?.textContent")
            raise AssertionError("%s; the page says %r" % (failure, said)) from None
        # The person's screen reader presses Qt's "Enable Screen Reader" switch.
        self.page.evaluate(A11Y + ".querySelector('button').click()")
        self.page.wait_for(A11Y + "?.querySelectorAll('input').length >= 6", 10,
                           "the fields in the accessibility tree")

    def fields(self):
        """Each named text field's value, from the browser's accessibility tree."""
        found = {}
        for node in self.page.call("Accessibility.getFullAXTree")["nodes"]:
            if node.get("ignored") or node.get("role", {}).get("value") != "textbox":
                continue
            name = node.get("name", {}).get("value", "")
            if name:
                found[name] = node.get("value", {}).get("value", "")
        return found

    def centre(self, selector):
        box = self.page.evaluate(
            "(() => { const r = %s.querySelector(%r).getBoundingClientRect();"
            " return [r.x + r.width / 2, r.y + r.height / 2, r.width]; })()" % (SHADOW, selector))
        if not box or box[2] <= 0:
            raise AssertionError("no place on the page for " + selector)
        return box[0], box[1]

    def field_centre(self, object_name):
        return self.centre("input[id$='.%s']" % object_name)

    def menu(self, title):
        self.page.click(*self.centre("button[title='%s']" % title))

    def type_into(self, object_name, text):
        self.page.click(*self.field_centre(object_name))
        self.page.key("a", modifiers=["Control"])
        self.page.type(text)

    def wait_field(self, name, expected, seconds=10):
        deadline = time.monotonic() + seconds
        while True:
            value = self.fields().get(name)
            if value is not None:
                value = value.translate(DIRECTION_MARKS)
            if value == expected:
                return
            if time.monotonic() > deadline:
                raise AssertionError("%s shows %r, not %r" % (name, value, expected))
            time.sleep(0.1)


def check(what, condition, detail=""):
    if not condition:
        raise AssertionError(what + (": " + detail if detail else ""))
    print("PASS", what)


def run(args):
    server = PageServer(args.page)
    browser = Browser(language=args.lang)
    try:
        page = browser.page()
        page.call("Emulation.setDeviceMetricsOverride", width=args.width, height=args.height,
                  deviceScaleFactor=args.ratio, mobile=False)
        window = Window(page)
        window.start(server.address)

        names = (Q, B, Z, NZP, K, QZ)
        deadline = time.monotonic() + 5
        while not all(name in (fields := window.fields()) for name in names):
            if time.monotonic() > deadline:
                break
            time.sleep(0.1)
        check("the fields are named after their labels", all(name in fields for name in names),
              repr(sorted(fields)))
        check("the inputs hold the design's defaults",
              [fields[Q], fields[B], fields[Z], fields[NZP]] == ["100", "10", "1", "1"],
              repr(fields))

        lang = args.lang
        window.menu("Run")
        k, qz = expected(10, 1, 100, lang)
        window.wait_field(K, k)
        window.wait_field(QZ, qz)
        check("the defaults give K %s and qz %s" % (k, qz), True)

        window.type_into("txtz", "10")
        window.wait_field(Z, "10")
        window.menu("Run")
        k, qz = expected(10, 10, 100, lang)
        window.wait_field(K, k)
        window.wait_field(QZ, qz)
        check("z = 10 gives K %s and qz %s" % (k, qz), True)

        if lang == "de-DE":
            # A comma is the decimal sign: 2,5 is two and a half, not 25.
            window.type_into("txtz", "2,5")
            window.wait_field(Z, "2,5")
            window.menu("Run")
            k, qz = expected(10, 2.5, 100, lang)
            window.wait_field(K, k)
            window.wait_field(QZ, qz)
            check("de-DE reads z = 2,5 and gives K %s and qz %s" % (k, qz), True)
        if args.shots:
            page.screenshot(os.path.join(args.shots, "page-%s-ratio%g.png" % (args.lang, args.ratio)))

        # File, then E for Exit: the program ends and the page says so.
        window.menu("File")
        time.sleep(0.3)
        page.key("e")
        page.wait_for("!document.getElementById('ended').hidden", 10, "the page saying Dravik ended")
        check("Exit ends the program and the page says so",
              page.evaluate("document.getElementById('screen').hidden && "
                            "document.activeElement.id === 'again'"))
        page.key("Enter")
        page.wait_for(A11Y + "?.querySelector('button') != null", 90, "Dravik started again")
        check("the page's button starts Dravik again", True)
    finally:
        browser.close()
        server.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("--ratio", type=float, default=1)
    parser.add_argument("--lang", default="en-US")
    parser.add_argument("--width", type=int, default=1024)
    parser.add_argument("--height", type=int, default=768)
    parser.add_argument("--shots")
    args = parser.parse_args()
    try:
        run(args)
    except AssertionError as failure:
        print("FAIL", failure)
        sys.exit(1)


if __name__ == "__main__":
    main()
