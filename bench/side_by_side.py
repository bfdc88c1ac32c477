#!/usr/bin/env python3
"""Times velkoran-cli side by side with the Unix floor: the same change made
by sed or awk writing a new file, flushed to disk (sync FILE) and renamed
over the old one. Each pair runs interleaved on a fresh copy of a generated
hub file (40 links per area), the median of --runs process wall times, and
the peak resident memory of each process. Prints a Markdown table.

    bench/side_by_side.py --sizes 10k,100k [--runs 5] [--cli PATH] [--work DIR]
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SYS_ADDRESS = "2:5020/1234"
COMMON_LINK = "2:5020/52"
NEW_LINK = "2:5020/9999"
PREFIXES = ["RU", "SU", "MO", "N5020", "FIDO", "PVT", "XSU", "R50"]
WORDS = ["SYSOP", "GENERAL", "FLAME", "HUMOR", "LINUX", "BOOKS", "MUSIC", "AUTO"]
# "Конференция" in CP866: descriptions are bytes of the DOS code page.
CYRILLIC = b"\x8a\xae\xad\xe4\xa5\xe0\xa5\xad\xe6\xa8\xef"


def parse_size(text):
    text = text.strip().lower()
    factor = 1
    if text.endswith("k"):
        factor, text = 1000, text[:-1]
    elif text.endswith("m"):
        factor, text = 1000000, text[:-1]
    return int(text) * factor


def tag_of(n):
    return "%s.%s.%d" % (PREFIXES[n % len(PREFIXES)], WORDS[(n // 8) % len(WORDS)], n)


def short_form(address, before):
    """The shortest form of Address after Before, as hubs write their links."""
    zone, rest = address.split(":")
    net, node = rest.split("/")
    bzone, brest = before.split(":")
    bnet, _ = brest.split("/")
    if zone != bzone:
        return address
    if net != bnet:
        return "%s/%s" % (net, node)
    return node


def generate(areas, path, seed=1):
    rng = random.Random(seed)
    pool = ["2:5020/%d" % (n * 7) for n in range(1, 241)]
    pool += ["2:5030/%d" % (n * 3) for n in range(1, 61)]
    pool += ["2:463/%d" % (n * 5) for n in range(1, 41)]
    pool += ["1:106/%d" % n for n in range(1, 21)]
    states = [""] * 16 + ["-x", "-y", "-z", "-xy"]
    with open(path, "wb") as out:
        out.write(b"; Squish area configuration of " + SYS_ADDRESS.encode() + b"\r\n\r\n")
        for n in range(areas):
            if n % 50 == 0:
                out.write(b"; --- group %d ---\r\n" % (n // 50 + 1))
            tag = tag_of(n)
            line = "EchoArea %-23s /var/spool/fido/msg/A%d -$ -$m%d -$g%s" % (
                tag, n, 100 * rng.randint(1, 10), chr(65 + rng.randrange(26)))
            parts = [line.encode()]
            if n % 2 == 0:
                parts.append(b' -$n"' + CYRILLIC + b' %d"' % n)
            links = [COMMON_LINK] + rng.sample(pool, 39)
            before = SYS_ADDRESS
            for link in links:
                parts.append(b" " + rng.choice(states).encode() + short_form(link, before).encode())
                before = link
            out.write(b"".join(parts) + b"\r\n")


# The peak memory of a process started from here would count this Python
# process too: the kernel keeps the peak of the memory a process had before
# it ran the program. GNU time starts the tool from a small process instead.
GNU_TIME = "/usr/bin/time"


def run(command, cwd):
    """Wall time and peak resident memory (KiB) of one process and its children;
    for a command given as a list (the tool), the peak of that program alone."""
    peak_file = None
    if isinstance(command, list) and os.access(GNU_TIME, os.X_OK):
        peak_file = os.path.abspath(os.path.join(cwd, ".peak-rss"))
        command = [GNU_TIME, "-f", "%M", "-o", peak_file] + command
    start = time.perf_counter()
    process = subprocess.Popen(command, cwd=cwd, shell=isinstance(command, str),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (process.returncode, command,
                                         process.stderr.read().decode(errors="replace")))
    process.stderr.close()
    if peak_file:
        with open(peak_file) as peak:
            return elapsed, int(peak.read().split()[-1])
    return elapsed, usage.ru_maxrss


def floor(change, out="area.cfg"):
    """A sed or awk change written to a new file, flushed, renamed."""
    return "%s > new.tmp && sync new.tmp && mv new.tmp %s" % (change, out)


def cases(areas, cli):
    """Name, the tool's command, the floor's command, and what runs first,
    untimed, on the fresh copy (for the undo: the edit it takes back)."""
    tag = tag_of(areas // 2)
    pattern = "/^EchoArea %s /" % tag.replace(".", "\\.")
    add_everywhere = [cli, "add-link", NEW_LINK, "--to", "--all"]
    return [
        ("one link state change in one area",
         [cli, "set-state", "ro", COMMON_LINK, "--in", tag],
         floor("sed '%ss/ %s / -x%s /' area.cfg" % (pattern, "2:5020\\/52", "2:5020\\/52"))),
        ("`config` of one area",
         [cli, "config", tag, "--group", "B"],
         floor("sed '%ss/-$g[A-Z]/-$gB/' area.cfg" % pattern)),
        ("add a link to every area",
         [cli, "add-link", NEW_LINK, "--to", "--all"],
         floor("awk '/^EchoArea /{$0=$0\" %s\"}1' area.cfg" % NEW_LINK)),
        ("remove one link from every area",
         [cli, "remove-link", COMMON_LINK, "--from", "--all"],
         floor("awk '/^EchoArea /{sub(/ 2:5020\\/52 /,\" \")}1' area.cfg")),
        ("`remove-area` of one area",
         [cli, "remove-area", tag],
         floor("sed '%sd' area.cfg" % pattern)),
        ("`rebuild`",
         [cli, "rebuild", "copy.cfg", "--force"],
         floor("awk '/^EchoArea/' area.cfg | sort", "copy.cfg")),
        ("`areas`",
         [cli, "areas"],
         "awk '/^EchoArea/{print $2}' area.cfg"),
        ("`undo` of adding a link to every area",
         [cli, "undo"],
         floor("awk '/^EchoArea /{sub(/ %s$/,\"\")}1' area.cfg" % NEW_LINK.replace("/", "\\/")),
         add_everywhere),
        ("`log` after that edit and its undo",
         [cli, "log"],
         "awk '/^@/' area.cfg_VKRN.journal",
         add_everywhere + [";", cli, "undo"]),
        ("`links` of every area",
         [cli, "links", "--all"],
         "awk '/^EchoArea/{for(i=4;i<=NF;i++)print $2, $i}' area.cfg"),
        ("`link-areas` of one link",
         [cli, "link-areas", COMMON_LINK],
         "awk '/^EchoArea/ && / 2:5020\\/52 /{print $2}' area.cfg"),
    ]


def measure(size, runs, cli, work):
    master = os.path.join(work, "hub-%d.cfg" % size)
    if not os.path.exists(master):
        generate(size, master + ".part")
        os.rename(master + ".part", master)
    space = os.path.join(work, "space-%d" % size)
    os.makedirs(os.path.join(space, "msgbase"), exist_ok=True)
    with open(os.path.join(space, "vars.ctl"), "w") as vars_ctl:
        vars_ctl.write("AreaFile area.cfg\nEchoPath msgbase\nAddress %s\n" % SYS_ADDRESS)
    file_bytes = os.path.getsize(master)
    rows = []
    for name, tool, unix, *first in cases(size, cli):
        times = {"tool": [], "floor": []}
        peaks = {"tool": [], "floor": []}
        for _ in range(runs):
            for who, command in (("tool", tool), ("floor", unix)):
                shutil.copyfile(master, os.path.join(space, "area.cfg"))
                for leftover in ("copy.cfg", "area.cfg_VKRN.journal"):
                    path = os.path.join(space, leftover)
                    if os.path.exists(path):
                        os.remove(path)
                if first:
                    # Untimed: what the timed command needs before it.
                    steps, step = [], []
                    for word in first[0] + [";"]:
                        if word == ";":
                            steps.append(step)
                            step = []
                        else:
                            step.append(word)
                    for step in steps:
                        run(step, space)
                elapsed, peak = run(command, space)
                times[who].append(elapsed)
                peaks[who].append(peak)
        tool_time = statistics.median(times["tool"])
        floor_time = statistics.median(times["floor"])
        peak = max(peaks["tool"]) * 1024
        rows.append((name, size, file_bytes, tool_time, floor_time, peak))
    return rows


def human(size):
    return "%dk" % (size // 1000) if size < 1000000 else "%dM" % (size // 1000000)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--sizes", default="10k,100k", help="area counts, e.g. 10k,100k,1m")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cli", default=os.path.join(ROOT, "build/release/src/cli/velkoran-cli"))
    parser.add_argument("--work", default=os.path.join(ROOT, "build/bench-side-by-side"))
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    cli = os.path.abspath(args.cli)
    print("| command | areas (file) | velkoran-cli | floor | ratio | peak RSS | RSS / file |")
    print("|---|---|---|---|---|---|---|")
    for size in [parse_size(s) for s in args.sizes.split(",")]:
        for name, areas, file_bytes, tool, unix, peak in measure(size, args.runs, cli, args.work):
            print("| %s | %s (%.0f MB) | %.3f s | %.3f s | %.2f× | %.0f MB | %.2f× |" % (
                name, human(areas), file_bytes / 1e6, tool, unix, tool / unix, peak / 1e6,
                peak / file_bytes), flush=True)


if __name__ == "__main__":
    main()
