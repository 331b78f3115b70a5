#!/usr/bin/env bash
# Starts the local service with its demo workspace and opens the client. The service stops when the client is closed.
# Usage: run_demo.sh FOLDER_OF_THE_PROGRAMS
set -euo pipefail

programs=$(realpath "${1:?Give the folder of the built programs.}")
demo=${QUILLBROOK_DEMO:-${XDG_DATA_HOME:-$HOME/.local/share}/quillbrook-demo}
deployment=$demo/service/deployment.json

exec {output}< <(exec "$programs/quillbrook-service" --state "$demo/service" --demo)
service=$!
trap 'kill "$service" 2>/dev/null && wait "$service" || true' EXIT

ready=false
while ! $ready && IFS= read -r -u "$output" line; do
    echo "$line"
    [[ $line != Ready.* ]] || ready=true
done
if ! $ready; then
    echo "The service did not start. Is another one running on $demo?" >&2
    exit 1
fi
cat <&"$output" &

echo
echo "Sign in as one of these users, or create an account. To open a second user's client:"
printf '  %q --deployment %q --profile %q\n\n' "$programs/quillbrook" "$deployment" "$demo/second-user"

"$programs/quillbrook" --deployment "$deployment" --profile "$demo/first-user"
