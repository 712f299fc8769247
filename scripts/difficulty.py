#!/usr/bin/env python3
"""The shipped levels' difficulty and economy as the bot's two human-like models meet them.

One campaign per model and seed from a fresh record at level 1: the bot plays on from level
to level, buying on the result screens as its policy does, taking the videos, challenges and
rewards it takes, until the last level is won or one level has taken more than MAX_ATTEMPTS
attempts. The campaigns run as separate games, at most JOBS at once; the ones furthest
behind run first and the others wait stopped, so every campaign reaches a level at about the
same time and one progress line per level comes as soon as every campaign is past it.

Writes the tables in Markdown and the chart as a PNG; scripts/difficulty.sh calls this.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SEEDS = 10
MAX_ATTEMPTS = 10
JOBS = 4
MODELS = ("human", "skilled")  # --bot values: the new player and the skilled player
POLL_SECONDS = 0.1
# The skills the bot's policy buys, in its order (app/BuyingPolicy.h).
BOUGHT = ("BallDamage", "BallNum", "CloneNum", "PadSize")


class Campaign:
    def __init__(self, model, seed, game, work, total):
        self.model, self.seed, self.total = model, seed, total
        self.dir = os.path.join(work, f"{model}-{seed}")
        os.makedirs(self.dir)
        self.report = os.path.join(self.dir, "report.jsonl")
        self.command = [game, "--headless", "--autoplay", "--bot", model, "--seed", str(seed),
                        "--levels", str(MAX_ATTEMPTS * total), "--data-dir", self.dir,
                        "--report", self.report]
        self.proc = None
        self.running = False
        self.ended = False
        self.offset = 0
        self.partial = ""
        self.lines = []  # attempts until the stop, as parsed report lines
        self.tries = {}
        self.won = set()

    def level(self):
        """The level the campaign plays now (1-based); past the last one once it is ended."""
        if self.ended:
            return self.total + 1
        if not self.lines:
            return 1
        last = self.lines[-1]
        return last["level"] + (1 if last["outcome"] == "victory" else 0)

    def passed(self, level):
        return self.ended or level in self.won or self.level() > level

    def read(self):
        if self.ended or not os.path.exists(self.report):
            return
        with open(self.report, encoding="utf-8") as f:
            f.seek(self.offset)
            text = f.read()
            self.offset = f.tell()
        text = self.partial + text
        *complete, self.partial = text.split("\n")
        for line in complete:
            if line.strip() and not self.ended:
                self.take(json.loads(line))

    def take(self, attempt):
        self.lines.append(attempt)
        level = attempt["level"]
        if level in self.won:
            return  # a replay of a level won before
        self.tries[level] = self.tries.get(level, 0) + 1
        if attempt["outcome"] == "victory":
            self.won.add(level)
            if level == self.total:
                self.end()
        elif self.tries[level] >= MAX_ATTEMPTS and level not in self.won:
            self.end()

    def start(self):
        log = open(os.path.join(self.dir, "stderr.log"), "w", encoding="utf-8")
        self.proc = subprocess.Popen(self.command, stdout=subprocess.DEVNULL, stderr=log)
        log.close()
        self.running = True

    def pause(self):
        if self.running and not self.ended:
            self.proc.send_signal(signal.SIGSTOP)
            self.running = False

    def resume(self):
        if self.proc is None:
            self.start()
        elif not self.running:
            self.proc.send_signal(signal.SIGCONT)
            self.running = True

    def end(self):
        self.ended = True
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGCONT)
            self.proc.terminate()
            self.proc.wait()
        self.running = False

    def check_exit(self):
        """A game that stopped by itself: its budget is spent, or it failed."""
        if self.ended or not self.proc or self.proc.poll() is None:
            return
        code = self.proc.returncode
        self.read()
        if not self.ended:
            if code != 0:
                with open(os.path.join(self.dir, "stderr.log"), encoding="utf-8") as f:
                    tail = f.read()[-2000:]
                sys.exit(f"difficulty: {self.model} seed {self.seed} exited {code}:\n{tail}")
            self.ended = True
            self.running = False


def run_campaigns(game, work, total):
    # Ended from outside, the waiting games are woken to end too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("difficulty: stopped"))
    campaigns = [Campaign(m, s, game, work, total) for m in MODELS for s in range(1, SEEDS + 1)]
    printed = 0
    started = time.monotonic()
    try:
        while True:
            for c in campaigns:
                c.read()
                c.check_exit()
            live = [c for c in campaigns if not c.ended]
            # The furthest behind run; the rest wait.
            live.sort(key=lambda c: (c.level(), c.proc is None))
            for c in live[JOBS:]:
                c.pause()
            for c in live[:JOBS]:
                c.resume()
            while printed < total and all(c.passed(printed + 1) for c in campaigns):
                printed += 1
                print(progress_line(campaigns, printed, total, time.monotonic() - started),
                      flush=True)
            if not live:
                return campaigns
            time.sleep(POLL_SECONDS)
    finally:
        for c in campaigns:
            if not c.ended:
                c.end()


def attempts_to_win(c, level):
    """Attempts the campaign took to win level; None when it never did."""
    return c.tries[level] if level in c.won else None


def progress_line(campaigns, level, total, seconds):
    parts = []
    for model, name in zip(MODELS, ("new player", "skilled")):
        tries = [attempts_to_win(c, level) for c in campaigns if c.model == model]
        first = sum(t == 1 for t in tries)
        five = sum(t is not None and t <= 5 for t in tries)
        parts.append(f"{name}: first try {first}/{SEEDS}, within 5 {five}/{SEEDS}")
    return f"difficulty: level {level:>2}/{total}  " + "  ".join(parts) + f"  ({seconds:.0f} s)"


def stage_of(stages):
    out = {}
    level = 0
    for s, count in enumerate(stages, 1):
        for _ in range(count):
            level += 1
            out[level] = s
    return out


def difficulty_table(campaigns, stages):
    stage = stage_of(stages)
    by = {m: sorted((c for c in campaigns if c.model == m), key=lambda c: c.seed) for m in MODELS}
    rows = []
    head = ("| Level | Stage | New player: won at the first try (of {n}) | New player: attempts "
            "until won, seeds 1 to {n} | New player: won within 5 | New player: won within {m} "
            "| Skilled: won at the first try (of {n}) | Skilled: won within 5 |").format(
                n=SEEDS, m=MAX_ATTEMPTS)
    rows.append(head)
    rows.append("|---|---|---|---|---|---|---|---|")
    summary = {}
    figures = []
    for level in range(1, len(stage) + 1):
        new = [attempts_to_win(c, level) for c in by["human"]]
        skilled = [attempts_to_win(c, level) for c in by["skilled"]]
        first = sum(t == 1 for t in new)
        five = sum(t is not None and t <= 5 for t in new)
        ten = sum(t is not None and t <= MAX_ATTEMPTS for t in new)
        sfirst = sum(t == 1 for t in skilled)
        sfive = sum(t is not None and t <= 5 for t in skilled)
        cells = " ".join("-" if t is None else str(t) for t in new)
        rows.append(f"| {level} | {stage[level]} | {first} | {cells} | {five} | {ten} | "
                    f"{sfirst} | {sfive} |")
        figures.append((level, stage[level], first, sfirst))
        s = summary.setdefault(stage[level], {"first": [], "five": [], "sfirst": []})
        s["first"].append(first)
        s["five"].append(five)
        s["sfirst"].append(sfirst)
    rows.append("")
    rows.append(f"| Stage | New player: first-try wins per level (fewest to most, of {SEEDS}) | "
                "New player: won within 5 attempts, fewest seeds of a level | Skilled: "
                f"first-try wins per level (fewest to most, of {SEEDS}) |")
    rows.append("|---|---|---|---|")
    for s in sorted(summary):
        f = summary[s]
        rows.append(f"| {s} | {min(f['first'])} to {max(f['first'])} | {min(f['five'])} | "
                    f"{min(f['sfirst'])} to {max(f['sfirst'])} |")
    return "\n".join(rows), figures


def next_price(costs, skill, level):
    c = costs[skill]
    return c[level] if level < len(c) else None


def rounds_bought(costs, skills, gold):
    """How many times gold buys one more level of every skill that has one left."""
    levels = dict(skills)
    rounds = 0
    while True:
        prices = [next_price(costs, s, levels.get(s, 0)) for s in costs]
        prices = [p for p in prices if p is not None]
        if not prices or sum(prices) > gold:
            return rounds
        gold -= sum(prices)
        for s in costs:
            if next_price(costs, s, levels.get(s, 0)) is not None:
                levels[s] = levels.get(s, 0) + 1
        rounds += 1


def level_economy(c, level):
    """Gold and diamonds the campaign earned on level (rewards collected on its result
    screens included) and its skill levels at the win; None when it never won it."""
    if level not in c.won:
        return None
    play = diamonds = rewards = 0.0
    skills = None
    seen = False
    for i, a in enumerate(c.lines):
        if a["level"] != level or seen:
            continue
        play += a["gold"]
        diamonds += a.get("diamond", 0)
        # What a result screen paid is in the line of the attempt after it.
        if i + 1 < len(c.lines):
            for paid in c.lines[i + 1]["rewards"].values():
                rewards += paid.get("gold", 0)
                diamonds += paid.get("diamond", 0)
        if a["outcome"] == "victory":
            skills = a.get("skills", {})
            seen = True
    return play, rewards, diamonds, skills


def economy_table(campaigns, total, costs):
    rows = ["| Level | Gold from play | Gold from rewards | Diamonds | Next level of "
            + " | Next level of ".join(BOUGHT)
            + " | Rounds of every skill the level's gold buys |",
            "|---|---|---|---|" + "---|" * len(BOUGHT) + "---|"]
    new = [c for c in campaigns if c.model == "human"]
    for level in range(1, total + 1):
        got = [e for e in (level_economy(c, level) for c in new) if e]
        if not got:
            rows.append(f"| {level} | - | - | - |" + " - |" * len(BOUGHT) + " - |")
            continue
        play = statistics.median(e[0] for e in got)
        rewards = statistics.median(e[1] for e in got)
        diamonds = statistics.median(e[2] for e in got)
        skills = {s: round(statistics.median(e[3].get(s, 0) for e in got)) for s in costs}
        prices = []
        for s in BOUGHT:
            p = next_price(costs, s, skills[s])
            prices.append("-" if p is None else f"{p:,}")
        rounds = rounds_bought(costs, skills, play + rewards)
        rows.append(f"| {level} | {play:,.0f} | {rewards:,.0f} | {diamonds:g} | "
                    + " | ".join(prices) + f" | {rounds} |")
    return "\n".join(rows)


# A 5 x 7 pixel font for the chart's words, one string of 7 rows of 5 per character.
FONT = {
    "0": "01110100011001110101110011000101110", "1": "00100011000010000100001000010001110",
    "2": "01110100010000100010001000100011111", "3": "11111000100010000010000011000101110",
    "4": "00010001100101010010111110001000010", "5": "11111100001111000001000011000101110",
    "6": "00110010001000011110100011000101110", "7": "11111000010001000100010000100001000",
    "8": "01110100011000101110100011000101110", "9": "01110100011000101111000010001001100",
    "A": "01110100011000111111100011000110001", "D": "11100100101000110001100011001011100",
    "E": "11111100001000011110100001000011111", "F": "11111100001000011110100001000010000",
    "G": "01110100011000010111100011000101111", "H": "10001100011000111111100011000110001",
    "I": "01110001000010000100001000010001110", "K": "10001100101010011000101001001010001",
    "L": "10000100001000010000100001000011111", "N": "10001100011100110101100111000110001",
    "O": "01110100011000110001100011000101110", "P": "11110100011000111110100001000010000",
    "R": "11110100011000111110101001001010001", "S": "01111100001000001110000010000111110",
    "T": "11111001000010000100001000010000100", "U": "10001100011000110001100011000101110",
    "V": "10001100011000110001100010101000100", "W": "10001100011000110101101011010101010",
    "Y": "10001100010101000100001000010000100", " ": "0" * 35, ":": "00000011000110000000011000110000000",
    "-": "00000000000000011111000000000000000", "/": "00001000010001000100010001000010000",
}


class Canvas:
    def __init__(self, w, h, color):
        self.w, self.h = w, h
        self.px = [bytearray(bytes(color) * w) for _ in range(h)]

    def rect(self, x0, y0, x1, y1, color):
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                row[3 * x:3 * x + 3] = bytes(color)

    def line(self, x0, y0, x1, y1, color, width=2):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x - width // 2, y - width // 2, x - width // 2 + width,
                      y - width // 2 + width, color)

    def text(self, x, y, s, color, scale=2):
        for ch in s.upper():
            glyph = FONT[ch]
            for gy in range(7):
                for gx in range(5):
                    if glyph[gy * 5 + gx] == "1":
                        self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale,
                                  y + (gy + 1) * scale, color)
            x += 6 * scale

    def png(self):
        raw = b"".join(b"\0" + bytes(row) for row in self.px)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2,
                                                                  0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def chart(figures, stages):
    """First-try wins per level for both models, stages shaded, the stage 1 target marked."""
    levels = len(figures)
    left, right, top, bottom = 70, 20, 60, 90
    step = 18
    w = left + right + step * levels
    h = 440
    plot_h = h - top - bottom
    ink, grid = (40, 40, 48), (200, 200, 208)
    new_color, skilled_color, target_color = (30, 100, 200), (230, 120, 20), (60, 160, 80)
    c = Canvas(w, h, (255, 255, 255))
    shades = ((236, 240, 248), (250, 250, 252))
    x = left
    for s, count in enumerate(stages, 1):
        c.rect(x, top, x + step * count, top + plot_h, shades[(s - 1) % 2])
        c.text(x + (step * count - 7 * 12) // 2, top + plot_h + 32, f"STAGE {s}", ink)
        x += step * count

    def y_of(wins):
        return top + plot_h - round(plot_h * wins / SEEDS)
    for wins in range(0, SEEDS + 1, 2):
        c.rect(left, y_of(wins), left + step * levels, y_of(wins) + 1, grid)
        c.text(left - 34, y_of(wins) - 7, f"{wins:>2}", ink)
    # The new player's target over the first stage: 7 of 10.
    c.line(left, y_of(7), left + step * stages[0], y_of(7), target_color, 2)
    for i, (level, _, _, _) in enumerate(figures):
        if level == 1 or level % 5 == 0:
            label = str(level)
            c.text(left + step * i + step // 2 - 6 * len(label), top + plot_h + 8, label, ink)
    for color, k in ((skilled_color, 3), (new_color, 2)):
        points = [(left + step * i + step // 2, y_of(f[k])) for i, f in enumerate(figures)]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            c.line(x0, y0, x1, y1, color, 2)
        for px, py in points:
            c.rect(px - 3, py - 3, px + 4, py + 4, color)
    c.text(left, 14, f"FIRST TRY WINS OF {SEEDS} PER LEVEL", ink)
    c.rect(left + 420, 16, left + 440, 26, new_color)
    c.text(left + 448, 14, "NEW PLAYER", ink)
    c.rect(left + 600, 16, left + 620, 26, skilled_color)
    c.text(left + 628, 14, "SKILLED", ink)
    c.rect(left + 740, 20, left + 760, 22, target_color)
    c.text(left + 768, 14, "TARGET", ink)
    c.text(left + step * levels // 2 - 30, h - 24, "LEVEL", ink)
    return c.png()


def trimmed(stages, total):
    out = []
    for count in stages:
        if total <= 0:
            break
        out.append(min(count, total))
        total -= count
    return out


def replace_block(text, begin, end, block):
    out, skip, found = [], False, False
    for line in text.split("\n"):
        if line == begin:
            out.extend([line, block])
            skip = found = True
        elif line == end:
            skip = False
            out.append(line)
        elif not skip:
            out.append(line)
    if not found:
        sys.exit(f"difficulty: the README has no line \"{begin}\"")
    return "\n".join(out)


def block_of(text, begin, end):
    inside, lines = False, []
    for line in text.split("\n"):
        if line == end:
            inside = False
        if inside:
            lines.append(line)
        if line == begin:
            inside = True
    return "\n".join(lines)


BLOCKS = (("difficulty", "<!-- difficulty table: scripts/difficulty.sh --write -->",
           "<!-- end of difficulty table -->"),
          ("economy", "<!-- economy table: scripts/difficulty.sh --write -->",
           "<!-- end of economy table -->"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", choices=("print", "write", "check"), default="print")
    parser.add_argument("--build", default="build")
    # For trying content out: the campaigns stop once this level is won, and only the
    # tables are printed.
    parser.add_argument("--upto", type=int)
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    game = os.path.join(os.path.abspath(args.build), "app", "brickwave")
    if not os.access(game, os.X_OK):
        sys.exit(f"difficulty: {game} is missing; build first")
    with open(os.path.join(root, "content", "game.json"), encoding="utf-8") as f:
        stages = [len(s["levels"]) for s in json.load(f)["stages"]]
    with open(os.path.join(root, "content", "progress.json"), encoding="utf-8") as f:
        costs = {k: v["moneyCost"] for k, v in json.load(f)["skills"].items()}
    total = sum(stages)
    if args.upto:
        total = min(total, args.upto)
        args.mode = "print"
        stages = trimmed(stages, total)
    work = tempfile.mkdtemp(prefix="difficulty-")
    try:
        campaigns = run_campaigns(game, work, total)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    table, figures = difficulty_table(campaigns, stages)
    tables = {"difficulty": table, "economy": economy_table(campaigns, total, costs)}
    picture = chart(figures, stages)
    readme_path = os.path.join(root, "content", "levels", "README.md")
    chart_path = os.path.join(root, "content", "levels", "difficulty.png")
    if args.mode == "print":
        print(tables["difficulty"] + "\n\n" + tables["economy"])
        return
    with open(readme_path, encoding="utf-8") as f:
        readme = f.read()
    if args.mode == "write":
        for name, begin, end in BLOCKS:
            readme = replace_block(readme, begin, end, tables[name])
        with open(readme_path, "w", encoding="utf-8") as f:
            f.write(readme)
        with open(chart_path, "wb") as f:
            f.write(picture)
        print(f"difficulty: tables written into {readme_path}, the chart into {chart_path}")
        return
    differs = False
    for name, begin, end in BLOCKS:
        shipped = block_of(readme, begin, end)
        if shipped != tables[name]:
            differs = True
            print(f"difficulty: the {name} table in {readme_path} differs from this run:",
                  file=sys.stderr)
            a, b = shipped.split("\n"), tables[name].split("\n")
            for old, new in zip(a + [""] * (len(b) - len(a)), b + [""] * (len(a) - len(b))):
                if old != new:
                    print(f"< {old}\n> {new}", file=sys.stderr)
    with open(chart_path, "rb") as f:
        if f.read() != picture:
            differs = True
            print(f"difficulty: {chart_path} differs from this run's chart", file=sys.stderr)
    if differs:
        sys.exit(1)
    print(f"difficulty: the tables in {readme_path} and the chart hold")


if __name__ == "__main__":
    main()
