#!/usr/bin/env python3
"""Two stations (two processes) racing on each claim, round after round:
examination number, hold, print count, delete-empty. The check counts the
winners of every round (exactly one; for the print count, no lost count).

    tests/reliability/claim_races.py [--rounds 1000] [--engines sqlite,pg] [--claims number,hold,print,delete]

Prints one line per claim and engine; exits 1 on a fault."""
import argparse
import random
import sys
import time

import campaign

CLAIMS = ("number", "hold", "print", "delete")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=1000)
    parser.add_argument("--claims", default=",".join(CLAIMS))
    campaign.engines_argument(parser)
    arguments = parser.parse_args()
    engines = arguments.engines.split(",")
    campaign.build_driver()
    work = campaign.Campaign(engines)
    failed = False
    try:
        for engine in engines:
            database = work.database(engine, "races")
            for claim in arguments.claims.split(","):
                started = time.monotonic()
                tag = f"{claim[0]}{random.randrange(1 << 20)}"
                race = (database, claim, arguments.rounds, tag, work.folder(f"{engine}-{claim}"))
                prepared = campaign.driver("race-prepare", *race)
                if prepared.returncode != 0:
                    sys.exit(f"race-prepare {claim} on {engine}: {prepared.stderr}")
                stations = [campaign.start_driver("race", *race, side) for side in "AB"]
                errors = [station.communicate()[1].strip() for station in stations]
                checked = campaign.driver("race-check", *race)
                print(*filter(None, [checked.stdout.strip(), *errors, checked.stderr.strip()]), sep="\n", flush=True)
                fault = checked.returncode != 0 or any(station.returncode != 0 for station in stations)
                campaign.report(f"{claim} on {engine}", started, arguments.rounds, int(fault), unit="rounds")
                failed = failed or fault
    finally:
        work.close()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
