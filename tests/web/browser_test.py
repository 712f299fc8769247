#!/usr/bin/env python3
"""The web version in a real browser: Debian's headless Chromium, driven over its remote
debugging protocol, shows the built site as a 390 x 844 phone at 3x with touch.

    python3 tests/web/browser_test.py SITE_DIR [--shots DIR] [--tool BRICKWAVE_TOOL]

It taps its way from the logo through the menu and the stage panel into level 1; in the
options it exports the save (a download of the save file's bytes) and imports files through
the picker: garbage and an oversized file are refused with the reason on screen and the save
untouched, a cancelled picker says so, and the exported save with other gold (made by the
tool, by default build/app/brickwave-tool) is taken. It drags the pad and lets go, and checks
from the page's state query that balls flew and blocks lost hit points; reloads and checks the
progress is still there; goes offline and reloads (the service worker serves the game); opens
the game in a second tab, which takes over while the first stops and says so; then measures
600 frames of the stress field. Any console error or uncaught exception fails it. --shots
saves the page at each stage as PNG."""
import argparse
import base64
import json
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request
from pathlib import Path

import websocket

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
HERE = Path(__file__).resolve().parent
SERVE = HERE.parent.parent / "scripts" / "web_serve.py"
TOOL = HERE.parent.parent / "build" / "app" / "brickwave-tool"
SAVE = "/persistent/brickwave/savedGames.gd"  # the save file in the page's data folder
STRESS_FRAMES = 600


class Failure(Exception):
    pass


class Page:
    """One page target over the protocol: commands by id, events kept for the checks."""

    def __init__(self, ws_url):
        self.url = ws_url
        self.ws = websocket.create_connection(ws_url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.problems = []  # console errors and uncaught exceptions, as text
        self.events = []  # file choosers and downloads, for the checks that wait for them

    def send(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            self.note(message)

    def note(self, event):
        method, params = event.get("method"), event.get("params", {})
        if method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            self.problems.append(f"uncaught exception: {text}")
        elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.problems.append(f"console error: {text}")
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            entry = params["entry"]
            self.problems.append(f"browser error: {entry['text']} {entry.get('url', '')}")
        elif method == "Fetch.requestPaused":
            self.answer_config(params)
        elif method in ("Page.fileChooserOpened", "Browser.downloadWillBegin",
                        "Browser.downloadProgress"):
            self.events.append(event)

    def answer_config(self, params):
        # The cross-promotion configuration lives on the internet, which this machine does not
        # reach: the test answers it as the game's server would.
        body = base64.b64encode(b'{"willShow": true}').decode()
        headers = [{"name": "Content-Type", "value": "application/json"},
                   {"name": "Access-Control-Allow-Origin", "value": "*"}]
        self.config_fetches += 1
        self.ws.send(json.dumps({"id": 0, "method": "Fetch.fulfillRequest", "params": {
            "requestId": params["requestId"], "responseCode": 200,
            "responseHeaders": headers, "body": body}}))

    def pump(self, seconds):
        """Reads events for a while (the page runs on meanwhile)."""
        end = time.time() + seconds
        self.ws.settimeout(0.05)
        try:
            while time.time() < end:
                try:
                    self.note(json.loads(self.ws.recv()))
                except websocket.WebSocketTimeoutException:
                    pass
        finally:
            self.ws.settimeout(60)

    def eval(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_event(self, what, test, seconds=10):
        """The first kept event that passes test, taken off the list."""
        end = time.time() + seconds
        while time.time() < end:
            for event in self.events:
                if test(event):
                    self.events.remove(event)
                    return event["params"]
            self.check()
            self.pump(0.1)
        raise Failure(f"timed out waiting for {what}")

    def state(self):
        return self.eval("window.Module && Module.calledRun && Module._brickwave_state "
                         "? Module.brickwaveState() : null")

    def wait_for(self, what, test, seconds=30):
        end = time.time() + seconds
        while time.time() < end:
            state = self.state()
            if state and test(state):
                return state
            self.check()
            self.pump(0.1)
        raise Failure(f"timed out waiting for {what}; last state {json.dumps(self.state())[:600]}")

    def check(self):
        if self.problems:
            raise Failure("; ".join(self.problems))

    # Pixels of the game's canvas to the page's CSS pixels.
    def to_page(self, x, y):
        box = self.eval("(() => { const c = document.getElementById('canvas');"
                        " const r = c.getBoundingClientRect();"
                        " return [r.left, r.top, r.width / c.width, r.height / c.height]; })()")
        return box[0] + x * box[2], box[1] + y * box[3]

    def touch(self, kind, points):
        self.send("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in points])

    def tap_button(self, state, text, besides=None):
        """Taps the button showing text (or named so); with besides, only one that state has
        and besides (an earlier state) had not: the button of a screen that came up."""
        known = {(b["name"], b["x"], b["y"]) for b in (besides or {}).get("buttons", [])}
        button = next((b for b in state["buttons"] if text in (b["text"], b["name"])
                       and (b["name"], b["x"], b["y"]) not in known), None)
        if not button:
            names = [b["text"] or b["name"] for b in state["buttons"]]
            raise Failure(f"no button {text!r} on {state['scene']}: {names}")
        x, y = self.to_page(button["x"], button["y"])
        self.touch("touchStart", [(0, (x, y))])
        self.pump(0.1)
        self.touch("touchEnd", [])
        self.pump(0.3)

    def shot(self, folder, name):
        if not folder:
            return
        data = self.send("Page.captureScreenshot", format="png")["data"]
        Path(folder, name + ".png").write_bytes(base64.b64decode(data))


def ratio(page):
    """Canvas pixels per CSS pixel."""
    return page.eval("document.getElementById('canvas').width / "
                     "document.getElementById('canvas').getBoundingClientRect().width")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_server(site, work):
    port_file = Path(work, "port")
    server = subprocess.Popen([sys.executable, str(SERVE), site, "--port", "0",
                               "--port-file", str(port_file)], stdout=subprocess.DEVNULL)
    for _ in range(100):
        if port_file.exists():
            return server, int(port_file.read_text())
        time.sleep(0.05)
    server.kill()
    raise Failure("the site server did not start")


def start_browser(work):
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        raise Failure("no chromium on PATH (bash scripts/setup.sh --web installs it)")
    port = free_port()
    args = [chromium, "--headless", "--disable-gpu", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-quic", "--mute-audio",
            f"--user-data-dir={work}/profile", f"--remote-debugging-port={port}", "about:blank"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.insert(1, "--no-sandbox")  # Chromium refuses to start as root otherwise
    browser = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=1) as r:
                pages = [t for t in json.load(r) if t["type"] == "page"]
            if pages:
                return browser, pages[0]["webSocketDebuggerUrl"]
        except OSError:
            pass
        time.sleep(0.1)
    browser.kill()
    raise Failure("chromium did not open its debugging port")


def open_page(ws_url, work):
    page = Page(ws_url)
    page.work = work
    for domain in ("Page", "Runtime", "Log", "Network"):
        page.send(f"{domain}.enable")
    page.send("Emulation.setDeviceMetricsOverride", **PHONE)
    page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.send("Fetch.enable", patterns=[{"urlPattern": "https://*"}])
    # Downloads land in the test's folder, file pickers are answered by the test.
    page.send("Browser.setDownloadBehavior", behavior="allowAndName",
              downloadPath=str(Path(work, "downloads")), eventsEnabled=True)
    page.send("Page.setInterceptFileChooserDialog", enabled=True)
    page.config_fetches = 0
    return page


def load(page, url):
    page.send("Page.navigate", url=url)
    return page.wait_for("the game to start", lambda s: s["scene"] != "", 60)


def logo_to_menu(page, shots):
    page.wait_for("the logo", lambda s: s["scene"] == "Logo")
    page.pump(1.2)  # it fades in
    page.shot(shots, "1-logo")
    page.wait_for("the menu", lambda s: s["scene"] == "Menu" and s["buttons"], 30)
    page.pump(1.5)  # the menu's panels come in
    page.shot(shots, "2-menu")
    if page.config_fetches != 1:
        raise Failure(f"the cross-promotion configuration was fetched {page.config_fetches} times")
    # Browsers start sound only after a gesture: the game's audio waits for the first tap.
    audio = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
    before = page.eval(audio)
    page.tap_button(page.state(), "CLOSE")  # the cross-promotion panel
    page.pump(1.0)
    after = page.eval(audio)
    if after != "running":
        raise Failure(f"the sound did not start with the first tap (it was {before}, now {after})")
    print(f"sound: {before} before the first tap, {after} after it")
    page.tap_button(page.state(), "COLLECT")  # the first day's reward
    page.pump(1.5)
    page.shot(shots, "3-menu-after")


def menu_to_level_one(page, shots):
    page.tap_button(page.state(), "PLAY")
    page.wait_for("the game scene", lambda s: s["scene"] == "MainGame" and s["buttons"], 30)
    page.pump(1.5)
    page.shot(shots, "4-stage-panel")
    page.tap_button(page.state(), "START")
    page.wait_for("level 1 to be ready", lambda s: s.get("blocks", 0) > 0, 20)
    page.pump(1.0)


def save_file(page):
    return bytes(page.eval(f"Array.from(FS.readFile({json.dumps(SAVE)}))"))


def wait_text(page, part, seconds=10):
    """A text on screen holding part, once one does."""
    has = lambda s: next((t for t in s.get("texts", []) if part in t), None)
    return has(page.wait_for(f"a text with {part!r} on screen", has, seconds))


def export_save(page):
    """EXPORT SAVE downloads the save file's bytes under its own name."""
    page.tap_button(page.state(), "EXPORT SAVE")
    begun = page.wait_event("the export's download",
                            lambda e: e["method"] == "Browser.downloadWillBegin")
    page.wait_event("the download to end", lambda e: e["method"] == "Browser.downloadProgress"
                    and e["params"]["guid"] == begun["guid"]
                    and e["params"]["state"] in ("completed", "canceled"))
    file = Path(page.work, "downloads", begun["guid"])
    downloaded = file.read_bytes() if file.exists() else b""
    saved = save_file(page)
    if begun["suggestedFilename"] != "savedGames.gd" or downloaded != saved or not saved:
        raise Failure(f"the export downloaded {len(downloaded)} bytes as "
                      f"{begun['suggestedFilename']!r}, not the save's {len(saved)} as savedGames.gd")
    print(f"export: a download of savedGames.gd, {len(downloaded)} bytes, the save's own; "
          f"the screen says {wait_text(page, 'Exported')!r}")
    return downloaded


def import_file(page, path):
    """IMPORT SAVE, and path chosen in the file picker that opens."""
    page.tap_button(page.state(), "IMPORT SAVE")
    chooser = page.wait_event("the file picker", lambda e: e["method"] == "Page.fileChooserOpened")
    page.send("DOM.setFileInputFiles", files=[str(path)], backendNodeId=chooser["backendNodeId"])


def refused_import(page, name, content, says):
    """A file the game must refuse: the screen says why, the save and the record stay."""
    before, record = save_file(page), page.state()
    path = Path(page.work, name)
    path.write_bytes(content)
    import_file(page, path)
    text = wait_text(page, says)
    after = page.state()
    if save_file(page) != before or (after["gold"], after["currentLevel"]) != (
            record["gold"], record["currentLevel"]):
        raise Failure(f"importing {name} changed the save or the record")
    print(f"import of {name} ({len(content)} bytes): refused, the save kept; the screen says {text!r}")


def cancelled_pick(page):
    """A picker closed without a file says so, and IMPORT SAVE works again after it (the next
    import). The protocol cannot close an intercepted picker: the page gets the event a
    browser sends then."""
    page.tap_button(page.state(), "IMPORT SAVE")
    page.wait_event("the file picker", lambda e: e["method"] == "Page.fileChooserOpened")
    page.eval("document.getElementById('brickwave-picker').dispatchEvent(new Event('cancel'))")
    print(f"a picker closed without a file: the screen says {wait_text(page, 'No file chosen')!r}")


def moved_save(page, exported, tool, gold):
    """The exported save as another device would hand it back: the same record, other gold."""
    path = Path(page.work, "moved", "savedGames.gd")
    path.parent.mkdir()
    path.write_bytes(exported)
    command = ["node", "--no-experimental-fetch", tool] if tool.endswith(".js") else [tool]
    subprocess.run(command + ["save", "set", str(path), f"gold={gold}"], check=True,
                   stdout=subprocess.DEVNULL)
    return path


def exchange_saves(page, shots, tool):
    """The options' EXPORT SAVE and IMPORT SAVE: a download of the save, then garbage and an
    oversized file refused, then a save with other gold taken in."""
    start = page.state()
    page.tap_button(start, "OPTIONS")
    page.pump(1.0)
    page.shot(shots, "7-options")
    exported = export_save(page)
    refused_import(page, "garbage.gd", b"not a save, only words\n" * 20, "not a save this game")
    page.shot(shots, "7-options-refused")
    cancelled_pick(page)
    refused_import(page, "large.gd", bytes(1024 * 1024 + 1), "more than a save can be")
    gold = start["gold"] + 1234
    import_file(page, moved_save(page, exported, tool, gold))
    text = wait_text(page, "Imported")
    if page.state()["gold"] != gold:
        raise Failure(f"the imported save's gold {gold} is not the record's: {page.state()['gold']}")
    page.shot(shots, "7-options-imported")
    print(f"import of a save with {gold:g} gold: taken; the screen says {text!r}")
    # Closing the screen opens the game scene again on the imported progress.
    page.tap_button(page.state(), "CLOSE", besides=start)
    page.wait_for("the game scene again", lambda s: s["scene"] == "MainGame" and any(
        b["text"] == "START" for b in s["buttons"]), 30)
    page.pump(1.0)
    page.tap_button(page.state(), "START")
    page.wait_for("level 1 to be ready again", lambda s: s.get("blocks", 0) > 0, 20)
    page.pump(1.0)


def options_and_promotion(page, shots):
    """The options screen over the level before its launch, then the cross-promotion panel,
    whose clip opens the other app's store page in a new tab (the test only notes it)."""
    start = page.state()
    page.tap_button(start, "OPTIONS")
    page.pump(1.0)
    page.tap_button(page.state(), "CLOSE", besides=start)
    page.pump(1.0)
    page.eval("window.open = (url) => { window.openedLinks = [...(window.openedLinks || []), url];"
              " return null; }")
    page.tap_button(start, "MORE GAMES")
    page.pump(1.0)
    page.tap_button(page.state(), "Video", besides=start)
    page.pump(0.5)
    links = page.eval("window.openedLinks || []")
    if len(links) != 1 or not links[0].startswith("https://"):
        raise Failure(f"the clip's tap opened {links}, not one https: store page")
    page.tap_button(page.state(), "CLOSE", besides=start)
    page.pump(1.0)
    print(f"cross promotion: the clip opened {links[0]}")


def launch(page, shots):
    """One finger drags the pad along the bottom and lets go, which launches the balls; a
    second finger comes and goes meanwhile, as a player's other hand would, and changes
    nothing."""
    start = page.state()
    x0, y0 = page.to_page(start["padX"], start["padY"])
    page.touch("touchStart", [(0, (x0, y0))])
    for step in range(1, 11):
        page.touch("touchMove", [(0, (x0 - 6 * step, y0 - 2 * step))])
        page.pump(0.05)
        if step == 5:  # the protocol lifts a finger that a later event leaves out
            page.touch("touchStart", [(0, (x0 - 30, y0 - 10)), (1, (x0 + 100, y0 - 300))])
            page.pump(0.1)
            page.touch("touchMove", [(0, (x0 - 30, y0 - 10))])
            page.pump(0.1)
    held = page.state()
    expected = start["padX"] - 60 * ratio(page)
    if held["started"] or abs(held["padX"] - expected) > 8 * ratio(page):
        raise Failure(f"the pad is at {held['padX']:.0f} px, not {expected:.0f}, or the level "
                      f"started ({held['started']}): the second finger took over")
    page.shot(shots, "5-level1-aim")
    page.touch("touchEnd", [])
    flying = page.wait_for("balls in flight", lambda s: s["balls"] > 0 and s["started"], 10)
    hit = page.wait_for("blocks to lose hit points",
                        lambda s: s["blockHp"] < start["blockHp"] or s["blocks"] < start["blocks"], 20)
    print(f"level 1: {flying['balls']} balls flew; block hit points {start['blockHp']:g} -> "
          f"{hit['blockHp']:g}, blocks {start['blocks']} -> {hit['blocks']}")
    page.pump(1.0)
    page.shot(shots, "6-level1-play")


def play_level_one(page, shots, tool):
    logo_to_menu(page, shots)
    menu_to_level_one(page, shots)
    exchange_saves(page, shots, tool)
    options_and_promotion(page, shots)
    launch(page, shots)
    page.pump(4.0)
    median, p95 = frame_work(page, 240)
    print(f"level 1: work per frame median {median:.2f} ms, p95 {p95:.2f} ms over 240 frames")
    lose_the_level(page)
    page.pump(1.0)
    page.shot(shots, "8-result")


def lose_the_level(page):
    """Moves the pad out of the ball's way, side to side, until the level is lost and its
    result screen comes."""
    lost = lambda s: any(b["text"] == "RETRY" for b in s["buttons"])
    for attempt in range(8):
        state = page.state()
        if lost(state):
            return
        edge = 0.05 if attempt % 2 == 0 else 0.95
        x, y = page.to_page(edge * state["screen"][0], state["padY"])
        page.touch("touchStart", [(0, (x, y))])
        page.pump(0.1)
        page.touch("touchEnd", [])
        end = time.time() + 10
        while time.time() < end and not lost(page.state()):
            page.check()
            page.pump(0.2)
    page.wait_for("the result screen", lost, 5)


def check_manifest(page):
    """The page is an installable app: a manifest the browser reads without errors, with the
    game's name and icons that load."""
    manifest = page.send("Page.getAppManifest")
    if manifest.get("errors") or not manifest.get("data"):
        raise Failure(f"the manifest has errors: {manifest.get('errors')}")
    data = json.loads(manifest["data"])
    icons = page.eval("Promise.all(%s.map((i) => fetch(i.src).then((r) => r.ok ? "
                      "r.blob().then((b) => b.size) : 0)))" % json.dumps(data["icons"]))
    if data["name"] != "Brickwave" or not icons or min(icons) == 0:
        raise Failure(f"the manifest names {data['name']!r} with icons of {icons} bytes")
    print(f"manifest: {data['name']}, {len(icons)} icons, display {data['display']}")


def frame_work(page, frames):
    """Median and 95th percentile of the last frames' work, in milliseconds."""
    work = page.eval("Module.brickwaveFrames().workMs")[-frames:]
    if len(work) < frames:
        raise Failure(f"only {len(work)} frames measured")
    work.sort()
    return statistics.median(work), work[int(0.95 * (len(work) - 1))]


def check_progress_kept(page, url, before, what):
    """A reload (online or not) comes back to the menu with the record as it was."""
    page.send("Page.navigate", url=url)
    state = page.wait_for(f"the menu after {what}", lambda s: s["scene"] == "Menu", 60)
    if (state["gold"], state["currentLevel"], state["systemTime"]) != (
            before["gold"], before["currentLevel"], before["systemTime"]):
        raise Failure(f"{what} lost the progress: gold {before['gold']} -> {state['gold']}, "
                      f"level {before['currentLevel']} -> {state['currentLevel']}, stamp "
                      f"{before['systemTime']} -> {state['systemTime']}")
    if any(b["text"] == "COLLECT" for b in state["buttons"]):
        raise Failure(f"{what} offers the daily reward again: it was collected")
    print(f"{what}: the menu shows the kept record (gold {state['gold']:g})")


def go_hidden(page):
    """The page going hidden is the app going to the background: the game stamps the piggy
    bank's clock and saves at once, since a hidden page runs no more frames."""
    stamp = page.state()["systemTime"]
    page.eval("Object.defineProperty(document, 'visibilityState', {value: 'hidden', "
              "configurable: true}); document.dispatchEvent(new Event('visibilitychange'))")
    hidden = page.state()
    if hidden["systemTime"] == stamp:
        raise Failure("going hidden did not stamp the record's clock")
    page.pump(1.0)
    if not page.eval("Module.brickwavePersisted > 0"):
        raise Failure("nothing was copied to IndexedDB after the saves")
    return hidden


def reload_online_and_offline(page, url, before):
    check_progress_kept(page, url, before, "a reload")
    page.pump(2.0)  # the menu's panel asks for its configuration as it starts
    fetches = page.config_fetches
    if fetches != 2:
        raise Failure(f"the configuration was fetched {fetches} times in two online visits")
    offline = {"latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}
    page.send("Network.emulateNetworkConditions", offline=True, **offline)
    check_progress_kept(page, url, before, "an offline reload")
    page.pump(2.0)
    if page.config_fetches != fetches:
        raise Failure("the cross-promotion configuration was asked for while offline")
    warm = page.eval("Module.brickwaveFrames().firstFrameMs")
    print(f"first frame offline, from the service worker: {warm:.0f} ms after navigation")
    page.send("Network.emulateNetworkConditions", offline=False, **offline)


def second_tab(page, url, shots):
    """The game opened in a second tab takes over: the first saves, stops and says so, and the
    second starts on the same record. With the second closed, a tap on the first's notice
    brings the game back there."""
    record = page.state()
    target = page.send("Target.createTarget", url="about:blank")["targetId"]
    other = open_page(page.url.rsplit("/", 1)[0] + "/" + target, page.work)
    try:
        state = load(other, url)
        state = other.wait_for("the menu in the second tab", lambda s: s["scene"] == "Menu", 30)
        first_frame = other.eval("Module.brickwaveFrames().firstFrameMs")
        if (state["gold"], state["currentLevel"]) != (record["gold"], record["currentLevel"]):
            raise Failure(f"the second tab shows gold {state['gold']}, level "
                          f"{state['currentLevel']}, not the first tab's {record['gold']}, "
                          f"{record['currentLevel']}")
        notice = page.eval("document.getElementById('status').textContent")
        frame = page.state()["frame"]
        page.pump(1.0)
        if "another tab" not in notice or page.state()["frame"] != frame:
            raise Failure(f"the first tab plays on beside the second (it says {notice!r})")
        page.shot(shots, "9-other-tab")
        other.check()
    finally:
        page.send("Target.closeTarget", targetId=target)
    print(f"second tab: its first frame {first_frame:.0f} ms after navigation, the hand-over "
          f"included; it plays the same record, and the first stopped and says {notice!r}")
    x, y = page.eval("(() => { const r = document.getElementById('status')"
                     ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
    page.touch("touchStart", [(0, (x, y))])
    page.touch("touchEnd", [])
    state = page.wait_for("the menu back in the first tab", lambda s: s["scene"] == "Menu", 60)
    if (state["gold"], state["currentLevel"]) != (record["gold"], record["currentLevel"]):
        raise Failure(f"back in the first tab the record is gold {state['gold']}, not {record['gold']}")
    print(f"second tab closed: a tap on the first tab's notice plays there again (gold {state['gold']:g})")


def stress(page, url):
    page.send("Page.navigate", url=url + "?arg=--full-field")
    full = page.wait_for("the stress field",
                         lambda s: s["scene"] == "MainGame" and s.get("balls", 0) >= 90, 60)
    state = page.wait_for(f"{STRESS_FRAMES} frames of it",
                          lambda s: s["frame"] >= full["frame"] + STRESS_FRAMES, 120)
    median, p95 = frame_work(page, STRESS_FRAMES)
    print(f"stress field ({state['balls']} balls, {state['blocks']} blocks): work per frame "
          f"median {median:.2f} ms, p95 {p95:.2f} ms over {STRESS_FRAMES} frames")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--shots")
    parser.add_argument("--tool", default=str(TOOL),
                        help="a brickwave-tool (the desktop's, or the node build's .js) to make "
                             "the save that is imported")
    args = parser.parse_args()
    if args.shots:
        Path(args.shots).mkdir(parents=True, exist_ok=True)
    work = tempfile.mkdtemp(prefix="brickwave-browser-")
    server = browser = None
    try:
        server, port = start_server(args.site, work)
        browser, ws_url = start_browser(work)
        if not Path(args.tool).exists():
            raise Failure(f"no {args.tool}: build the desktop tool, or give --tool")
        page = open_page(ws_url, work)
        url = f"http://127.0.0.1:{port}/"
        load(page, url)
        check_manifest(page)
        first = page.eval("Module.brickwaveFrames().firstFrameMs")
        print(f"first frame: {first:.0f} ms after navigation (first visit, nothing cached)")
        play_level_one(page, args.shots, args.tool)
        before = go_hidden(page)
        reload_online_and_offline(page, url, before)
        second_tab(page, url, args.shots)
        stress(page, url)
        page.check()
        print("browser test: passed")
        return 0
    except Failure as e:
        print(f"browser test: FAILED: {e}")
        return 1
    finally:
        for p in (browser, server):
            if p:
                p.terminate()
                p.wait(10)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
