#!/usr/bin/env python3
"""SIGKILL of a station at a random moment during a config save, an
examination save and a still capture, then the check of what must hold:
config.xml parses and lost no committed save, every committed examination
is whole, no half-written JPEG carries a final name.

    tests/reliability/kill_runs.py [--runs 100] [--engines sqlite,pg] [--operations config,save,capture,print]

The config and capture loops touch no database and run once; examination
saves and prints run on each engine, prints on a private CUPS scheduler. Prints one line per part; exits 1 on a fault."""
import argparse
import os
import random
import signal
import sys
import time

import campaign

OPERATIONS = ("config", "save", "capture", "print")
ON_DATABASE = ("save", "print")


def committed(journal):
    """The operations a journal holds (a print run's first line names its row)."""
    try:
        with open(journal, encoding="utf-8") as lines:
            return sum(1 for line in lines if line.endswith("\n") and not line.startswith("row "))
    except FileNotFoundError:
        return 0


def kill_run(loop, check, journal, delay):
    """Starts the loop, waits until it has finished its first operation (a
    station's start-up on a loaded machine takes seconds), kills it `delay`
    seconds later and runs the check. Returns (fault, operations committed,
    check output)."""
    process = campaign.start_driver(*loop)
    deadline = time.monotonic() + 60
    while committed(journal) == 0 and process.poll() is None and time.monotonic() < deadline:
        time.sleep(0.02)
    time.sleep(delay)
    died_early = process.poll() is not None
    process.send_signal(signal.SIGKILL)
    _, errors = process.communicate()
    checked = campaign.driver(*check)
    output = checked.stdout.strip()
    if died_early:
        return True, committed(journal), f"the loop ended before the kill: {errors.strip()}"
    return checked.returncode != 0, committed(journal), output + checked.stderr.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=100)
    parser.add_argument("--operations", default=",".join(OPERATIONS))
    parser.add_argument("--max-delay", type=float, default=1.5,
                        help="latest kill, seconds after the first operation was committed")
    campaign.engines_argument(parser)
    arguments = parser.parse_args()
    engines = arguments.engines.split(",")
    campaign.build_driver()
    operations = arguments.operations.split(",")
    work = campaign.Campaign(engines, printing="print" in operations)
    failed = False
    try:
        parts = []
        for operation in operations:
            if operation in ON_DATABASE:
                parts += [(operation, engine) for engine in engines]
            else:
                parts.append((operation, None))
        for operation, engine in parts:
            started = time.monotonic()
            name = operation + (f" on {engine}" if engine else "")
            station = work.folder(f"{operation}-{engine or 'files'}")
            database = work.database(engine, operation) if engine else None
            faults = 0
            operations = 0
            last = ""
            for run in range(arguments.runs):
                journal = os.path.join(station, f"journal-{run}")
                delay = random.uniform(0, arguments.max_delay)
                if operation == "config":
                    loop, check = ("config-loop", station, journal), ("config-check", station, journal)
                elif operation == "capture":
                    # A kill can cut only the still being written: each run
                    # files into a folder of its own, so the check reads that run's.
                    folder = os.path.join(station, f"images-{run}")
                    loop, check = ("capture-loop", folder, journal), ("capture-check", folder, journal)
                else:
                    loop = (f"{operation}-loop", database, station, journal)
                    check = (f"{operation}-check", database, journal)
                fault, done, last = kill_run(loop, check, journal, delay)
                operations += done
                if fault:
                    faults += 1
                    print(f"{name} run {run} (kill after {delay:.2f} s): {last}", flush=True)
            campaign.report(name, started, arguments.runs, faults,
                            f"; {operations} operations committed in all; last check: {last}")
            failed = failed or faults > 0
    finally:
        work.close()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
