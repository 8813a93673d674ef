"""A small client of Chromium's DevTools protocol: Debian's headless chromium
started with a new empty profile, the page's own server on the loopback
address, and the page driven with the mouse and keys as a person drives it.
Only python3 and Debian's python3-websocket."""
import base64
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.request

import websocket

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def chromium_program():
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    raise SystemExit("devtools: Debian's chromium is not installed (scripts/install-deps web)")


class PageServer:
    """scripts/serve-web on a free loopback port, for as long as the test runs."""

    def __init__(self, folder):
        env = dict(os.environ, DRAVIK_SERVE_QUIET="1", DISPLAY="", WAYLAND_DISPLAY="")
        self.process = subprocess.Popen(
            [os.path.join(ROOT, "scripts", "serve-web"), folder, "0"],
            stdout=subprocess.PIPE, text=True, env=env)
        self.address = self.process.stdout.readline().strip()
        if not self.address.startswith("http://127.0.0.1:"):
            raise SystemExit("devtools: the page's server did not start")
        self.origin = self.address.rstrip("/")

    def close(self):
        self.process.terminate()
        self.process.wait()


class Browser:
    """Headless chromium as root, in a new empty profile, as the page's tests need it."""

    FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--remote-debugging-port=0", "--remote-allow-origins=*"]

    def __init__(self, language="en-US", extra=()):
        self.profile = tempfile.mkdtemp(prefix="dravik-chromium-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.mkdir(self.downloads)
        env = dict(os.environ, LANGUAGE=language.replace("-", "_"),
                   LANG=language.replace("-", "_") + ".UTF-8")
        self.process = subprocess.Popen(
            [chromium_program(), *self.FLAGS, "--user-data-dir=" + self.profile,
             "--lang=" + language, "--accept-lang=" + language, *extra, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.profile, "chromium.log"), "w"),
            env=env, start_new_session=True)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or len(open(port_file).read().split()) < 2:
            if time.monotonic() > deadline or self.process.poll() is not None:
                self.close()
                raise SystemExit("devtools: chromium did not start")
            time.sleep(0.1)
        self.port = int(open(port_file).read().split()[0])

    def page(self):
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port))
        for target in targets:
            if target["type"] == "page":
                return Page(target["webSocketDebuggerUrl"])
        raise SystemExit("devtools: chromium has no page open")

    def close(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One tab: commands answered in order, the events kept for who asks."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("page: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def wait_for(self, expression, seconds=60, what=None):
        deadline = time.monotonic() + seconds
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for " + (what or expression))
            time.sleep(0.1)

    def click(self, x, y, button="left", clicks=1):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button=button,
                  clickCount=clicks)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button=button,
                  clickCount=clicks)

    KEYS = {
        "Enter": (13, "\r"), "Tab": (9, ""), "Escape": (27, ""), "Backspace": (8, ""),
        "Delete": (46, ""), "Home": (36, ""), "End": (35, ""), "ArrowDown": (40, ""),
        "ArrowUp": (38, ""), "ArrowLeft": (37, ""), "ArrowRight": (39, ""), "Alt": (18, ""),
        "Control": (17, ""), "Shift": (16, ""), "F10": (121, ""),
    }
    MODIFIERS = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}

    def key(self, name, modifiers=()):
        """A named key, or a letter, pressed with the modifiers held."""
        bits = sum(self.MODIFIERS[m] for m in modifiers)
        if name in self.KEYS:
            code, text = self.KEYS[name]
            key_code = "Key" + name if len(name) == 1 else name
        else:
            code, text = ord(name.upper()), name
            key_code = "Key" + name.upper() if name.isalpha() else "Digit" + name
        common = dict(key=name, code=key_code, windowsVirtualKeyCode=code,
                      nativeVirtualKeyCode=code, modifiers=bits)
        if text and not (bits & 6):
            self.call("Input.dispatchKeyEvent", type="keyDown", text=text, **common)
        else:
            self.call("Input.dispatchKeyEvent", type="rawKeyDown", **common)
        self.call("Input.dispatchKeyEvent", type="keyUp", **common)

    def type(self, text):
        for character in text:
            if character.isascii() and (character.isalnum()):
                self.key(character)
            else:
                common = dict(key=character, text=character)
                self.call("Input.dispatchKeyEvent", type="keyDown", **common)
                self.call("Input.dispatchKeyEvent", type="keyUp", key=character)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
