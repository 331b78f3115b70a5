#!/usr/bin/python3
# A real SMTP server for the service's mail tests: STARTTLS or TLS from the first byte, a login, and recipients that it
# refuses. Each message that it takes is written to the folder as a JSON file with its envelope; "ready" is printed
# once it listens.
import argparse
import asyncio
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Keeper:
    def __init__(self, folder, refusals):
        self.folder = folder
        self.refusals = refusals
        # A server started again goes on where the one before it stopped.
        self.count = len([name for name in os.listdir(folder) if name.endswith(".json")])

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address in self.refusals:
            return self.refusals[address]
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        record = {
            "from": envelope.mail_from,
            "to": envelope.rcpt_tos,
            "user": session.auth_data or "",
            "tls": server.transport.get_extra_info("ssl_object") is not None,
            "data": envelope.original_content.decode("utf-8", "replace"),
        }
        path = os.path.join(self.folder, "%06d.json" % self.count)
        with open(path + ".new", "w") as file:
            json.dump(record, file)
        os.rename(path + ".new", path)
        print("received", flush=True)
        return "250 Message accepted"


def authenticator(user, password):
    def check(server, session, envelope, mechanism, data):
        fits = isinstance(data, LoginPassword) and data.login.decode() == user and data.password.decode() == password
        return AuthResult(success=fits, handled=False, auth_data=data.login.decode() if fits else None)
    return check


async def serve(arguments):
    context = None
    if arguments.tls != "none":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(arguments.certificate, arguments.key)
    refusals = dict(refusal.split("=", 1) for refusal in arguments.refuse)
    keeper = Keeper(arguments.folder, {address: reply.replace("_", " ") for address, reply in refusals.items()})
    options = {"hostname": "relay.test"}
    if arguments.user:
        # With TLS from the first byte the server does not know that it is encrypted, and would offer no login.
        options.update(authenticator=authenticator(arguments.user, arguments.password), auth_required=True,
                       auth_require_tls=arguments.tls == "starttls")
    if arguments.tls == "starttls":
        options.update(tls_context=context, require_starttls=True)

    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: SMTP(keeper, loop=loop, **options), "127.0.0.1", arguments.port,
                                      ssl=context if arguments.tls == "tls" else None)
    print("ready", flush=True)
    # Ends when the test closes its input.
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--folder", required=True)
parser.add_argument("--tls", choices=["starttls", "tls", "none"], default="starttls")
parser.add_argument("--certificate")
parser.add_argument("--key")
parser.add_argument("--user")
parser.add_argument("--password")
parser.add_argument("--refuse", action="append", default=[], help="ADDRESS=REPLY, with _ for each space")
asyncio.run(serve(parser.parse_args()))
