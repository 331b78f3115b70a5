-- Every change of a blackboard takes the next number of one sequence: its push carries it, and a history names the
-- last that it holds, so that a client knows which of the pushes it hears the history already shows.

CREATE TABLE blackboard_changes (
    only INTEGER PRIMARY KEY CHECK (only = 1),
    last INTEGER NOT NULL
);
INSERT INTO blackboard_changes VALUES (1, 0);
