/* The system data store, which the data stores in long-transaction or locking mode KYT share. It holds no features,
   so it gets neither the metaschema nor its mark. The keywords are those of kyt_sys.sql. */

/* Settings of the data store. */
create table f_options (
    name varchar(250) not null primary key,
    value varchar(250)
)
#ifdef MariaDB
character set utf8mb4 collate utf8mb4_nopad_bin
#endif
;

insert into f_options (name, value) values ('SYSTEM_DATASTORE', '1');
